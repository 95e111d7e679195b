#pragma once

#include <cstdint>
#include <string>

namespace xq::xml {

// An extension list carried with its owner; the library reads and fills none.
struct ext_lst_t {
    std::string uri;
    std::string content;

    bool operator==(const ext_lst_t&) const = default;
};

} // namespace xq::xml

namespace xq::mta {

// A named cell style; its name is the key it is stored under.
struct cell_style {
    int32_t xfId = 0;
    int32_t builtinId = -1;
    int32_t iLevel = 0;
    bool customBuiltin = false;
    bool hidden = false;
    xml::ext_lst_t extLst;

    bool operator==(const cell_style&) const = default;
};

} // namespace xq::mta
