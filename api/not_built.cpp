/*
 * Builds one sentence from the operation and handle names and posts it as a runtime message.
 */
#include "api/not_built.h"

#include <string>

#include "common/include/runtime_message.h"

namespace xq::api {

void report_not_built(const char* handle, const char* operation)
{
    runtime_message::get().add_msg(std::string(operation) + " of the " + handle + " is not built yet.");
}

} // namespace xq::api
