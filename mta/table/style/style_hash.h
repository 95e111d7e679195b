#pragma once

#include <cstddef>

#include "mta/table/style/border.h"
#include "mta/table/style/dxf.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"
#include "mta/table/style/xf.h"

// Hashes that agree with the equality operators of the style records: equal records hash equal.
// A fill's gradient geometry is compared with a tolerance, so it is left out of the fill's hash.
namespace xq::mta {

struct font_hash {
    size_t operator()(const font_t& font) const;
};

struct fill_hash {
    size_t operator()(const fill_t& fill) const;
};

struct border_hash {
    size_t operator()(const border_t& border) const;
};

// Leaves out xfId, as xf_t equality does.
struct xf_hash {
    size_t operator()(const xf_t& xf) const;
};

struct dxf_hash {
    size_t operator()(const dxf_t& dxf) const;
};

} // namespace xq::mta
