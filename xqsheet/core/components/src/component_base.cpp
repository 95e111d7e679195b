#include "xqsheet/core/components/include/component_base.h"

namespace xq {

component_base_t::~component_base_t() = default;

} // namespace xq
