#pragma once

#include <string>
#include <string_view>

#include "xqsheet/parts/part.h"

namespace xq {

namespace detail {

// The texts an opaque part's constants point at; a base of its own so that they exist before
// the part base copies the pointers.
struct opaque_part_names {
    std::string relationship_type;
    std::string folder;
    std::string base_name;
};

} // namespace detail

// A part reached through a relationship the part tables cannot place: an unknown relationship
// type, or a child below a part carried as bytes. It keeps its relationship type, content type,
// extension and bytes, and its file name relative to its parent's folder, and is written back
// unchanged. Its kind is 0: it is no kind of the tables.
class opaque_part_t : private detail::opaque_part_names, public xml_part_t {
public:
    // entry is the part's archive name; parent_folder the folder its parent's name starts from
    // (empty: the package root).
    opaque_part_t(xml_part_t* parent, std::string_view relationship_type, std::string_view entry,
                  std::string_view parent_folder);
    ~opaque_part_t() override;
};

} // namespace xq
