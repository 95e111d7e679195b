#include "common/include/limits.h"

#include <type_traits>

namespace xq {

// Nothing of it is destroyed at exit, so documents destroyed then read it whatever the order.
static_assert(std::is_trivially_destructible_v<Limits>);

const Limits& Limits::get()
{
    static const Limits instance;
    return instance;
}

} // namespace xq
