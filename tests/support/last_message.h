#pragma once

#include <string>

#include "common/include/runtime_message.h"

// The text of the latest refusal or failure, as a test compares it.
inline std::string last_message()
{
    return xq::runtime_message::get().last_message();
}
