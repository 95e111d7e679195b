#include "common/include/limits.h"

namespace xq {

const Limits& Limits::get()
{
    static const Limits instance;
    return instance;
}

} // namespace xq
