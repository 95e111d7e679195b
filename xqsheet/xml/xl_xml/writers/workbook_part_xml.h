#pragma once

#include <deque>

#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/subpart_container.h"

namespace xq {

class workbook_part_t;
class workbook_t;

// Writer of the workbook part: the settings, book views, sheet list, external references,
// defined names, calculation mode and pivot caches of the workbook model, and every other child
// and attribute the loaded part had (protection, file version, sharing, calculation settings),
// in schema order.
class workbook_part_xml : public output_handler {
public:
    explicit workbook_part_xml(workbook_part_t& part) : m_part(part) {}

    const workbook_part_t& part() const noexcept { return m_part; }

    void output() override;
    void write_ext_target_rels(xml::xml_writer& writer) override;
    bool has_uncounted_rels() const override { return !m_kept_external.empty(); }

    struct loaded_workbook;

private:
    void write_workbookPr(xml::xml_writer& writer, const workbook_t& workbook,
                          const xml::sxml::xml_node_t* kept) const;
    void write_bookViews(xml::xml_writer& writer, const workbook_t& workbook) const;
    void write_sheets(xml::xml_writer& writer, const workbook_t& workbook) const;
    void write_externalReferences(xml::xml_writer& writer, const workbook_t& workbook) const;
    void write_defined_names(xml::xml_writer& writer, workbook_t& workbook) const;
    void write_calcPr(xml::xml_writer& writer, const workbook_t& workbook, const xml::sxml::xml_node_t* kept) const;
    void write_pivotCaches(xml::xml_writer& writer, const workbook_t& workbook) const;

    workbook_part_t& m_part;
    // The external records the kept markup names, under their saved ids.
    std::deque<relationship_t> m_kept_external;
};

} // namespace xq
