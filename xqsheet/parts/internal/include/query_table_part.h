#pragma once

#include <cstdint>
#include <span>

#include "common/include/xml/xml_pool.h"
#include "xqsheet/parts/internal/include/kept_tree_part.h"

namespace xq {

namespace mta {
class tabledef_t;
struct column_change_t;
} // namespace mta

// The query that fills a table, carried as its bytes. Its fields name the table's columns by
// id (tableColumnId), as the columns name the fields (queryTableFieldId). Once a column edit of
// the table changes the fields, the part holds its parse tree instead of its bytes, which its
// writer writes back.
class query_table_part_t : public kept_tree_part_t {
public:
    static constexpr int kind = 52;

    explicit query_table_part_t(xml_part_t* parent);
    ~query_table_part_t() override;

    // Follows a column edit of the table the query fills: a removed column's field goes (a field
    // of the query's data is listed as deleted, so that a refresh does not bring it back), and
    // each added column is bound to a new field of no data, placed after the field of the column
    // on its left. A query whose bytes are no well-formed XML is left as it was, with a warning.
    void follow_columns(mta::tabledef_t& table, const mta::column_change_t& change);
    // The field bound to each column of those ids names the column by its id; a query whose
    // fields all do so already is left as it was.
    void name_given_columns(const mta::tabledef_t& table, std::span<const std::uint32_t> ids);

private:
    // The nodes and texts an edit adds to the kept tree.
    xml::sxml::xml_pool_t m_added;
};

} // namespace xq
