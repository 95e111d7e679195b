/*
 * Holds the process-wide load_limits behind one mutex: the getter returns a copy, the setter
 * replaces it.
 */
#include "xqsheet/document/concrete_resolver/load_limits.h"

#include <mutex>

namespace xq {

namespace {

std::mutex limits_mutex;
load_limits current_limits;

} // namespace

load_limits get_load_limits()
{
    const std::lock_guard lock(limits_mutex);
    return current_limits;
}

void set_load_limits(const load_limits& limits)
{
    const std::lock_guard lock(limits_mutex);
    current_limits = limits;
}

} // namespace xq
