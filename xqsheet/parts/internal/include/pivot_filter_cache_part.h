#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xqsheet/parts/internal/include/kept_tree_part.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

// A slicer or timeline cache: a filter over pivot tables, or a slicer cache over a table, carried
// as its bytes. Its pivotTables list names each pivot table by the id of the sheet that holds it
// (tabId) and its name; a table's cache names its table by id in its extension list
// (x15:tableSlicerCache). Once a sheet deletion takes entries out of that list, the part holds
// its parse tree instead of its bytes, which its writer writes back.
class pivot_filter_cache_part_t : public kept_tree_part_t {
public:
    // What a deletion leaves of the pivot tables the cache names.
    enum class pivot_tables_left { untouched, some, none };

    // uri: the namespace of the cache's vocabulary.
    pivot_filter_cache_part_t(xml_part_t* parent, const part_constants& constants, std::string_view uri);
    ~pivot_filter_cache_part_t() override;

    // Takes out the entries naming pivot tables of the sheet with that id. A cache that named
    // pivot tables of that sheet only is left as it was and answers none: it goes whole. One whose
    // bytes are no well-formed XML is left as it was, with a warning.
    pivot_tables_left drop_pivot_tables_of(std::int32_t sheet_id);
    // The id of the table the cache filters, read the first time it is asked; 0 for a cache over
    // pivot tables, and for one whose bytes are no well-formed XML (with a warning, once).
    std::int32_t table_id();
    // The id of the table column the cache filters (x15:tableSlicerCache@column), read with
    // table_id(); 0 where table_id() is.
    std::int32_t table_column_id();
    // The cache's name (the defined name that stands for it, and the one its slicers and
    // timelines name it by), read by the first deletion that took pivot tables out of it or by
    // table_id(); empty before.
    const std::string& cache_name() const noexcept { return m_name; }

private:
    std::string m_name;
    // Not read yet; the table's id once read.
    std::int32_t m_table_id = -1;
    std::int32_t m_column_id = 0;
};

template <int Kind, const std::string_view& Uri>
class pivot_filter_cache_part : public pivot_filter_cache_part_t {
public:
    static constexpr int kind = Kind;

    explicit pivot_filter_cache_part(xml_part_t* parent)
        : pivot_filter_cache_part_t(parent, part_constants_of(Kind), Uri)
    {
    }
};

using slicer_cache_part_t = pivot_filter_cache_part<67, ns::x14>;
using time_line_cache_part_t = pivot_filter_cache_part<68, ns::x15>;

} // namespace xq
