#pragma once

namespace xq::api {

// Says on the last-message channel that an operation of a handle kind is not built yet.
void report_not_built(const char* handle, const char* operation);

} // namespace xq::api
