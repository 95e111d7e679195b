#include "mta/table/utils/rc_hw.h"

namespace xq::mta {

// Row heights and column widths.
template class rc_hw<int, long>;

} // namespace xq::mta
