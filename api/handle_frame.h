#pragma once

#include <exception>
#include <mutex>
#include <type_traits>

#include "common/include/runtime_message.h"

namespace xq::api {

// Runs one operation of a handle under its mutex. Whatever escapes it (the library's errors,
// allocation and lock failures) ends as the last message and the operation's neutral result.
template <class Work>
std::invoke_result_t<Work&> locked_call(std::mutex& mutex, std::invoke_result_t<Work&> neutral, Work&& work)
{
    try {
        std::lock_guard lock(mutex);
        return work();
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
        return neutral;
    }
}

// The same for an operation without a result.
template <class Work>
void locked_call(std::mutex& mutex, Work&& work)
{
    try {
        std::lock_guard lock(mutex);
        work();
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    }
}

} // namespace xq::api
