#pragma once

#include <cstddef>

#include "xqsheet/parts/output_handler.h"

namespace xq {

class table_definition_part_t;

namespace mta {
class tabledef_t;
struct tabledef_style_info_t;
} // namespace mta

// Writer of a table-definition part: the table of the parent worktable that the part's
// component names.
class table_definition_part_xml : public output_handler {
public:
    explicit table_definition_part_xml(const table_definition_part_t& part) : m_part(part) {}

    const table_definition_part_t& part() const noexcept { return m_part; }

    void output() override;

private:
    void write_table_attributes_(const mta::tabledef_t& table) const;
    void write_tableColumns(const mta::tabledef_t& table) const;
    void write_tableStyleInfo(const mta::tabledef_style_info_t& info) const;

    const table_definition_part_t& m_part;
    xml::xml_writer* m_writer = nullptr;
    // Differential formats are written only when the style sheet has them.
    std::size_t m_dxf_count = 0;
};

} // namespace xq
