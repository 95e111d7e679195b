#pragma once

#include <cstdint>
#include <deque>

#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/subpart_container.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

namespace xq {

class worksheet_part_t;
class worksheet_t;
struct sheet_view;

// Writer of the worksheet part: the root, the views and the sheet format, with the columns and
// rows written by the content writer of the sheet's worktable into the same stream; and the
// external hyperlinks of the sheet's relationships file.
class worksheet_part_xml : public output_handler {
public:
    explicit worksheet_part_xml(const worksheet_part_t& part) : m_part(part) {}

    const worksheet_part_t& part() const noexcept { return m_part; }

    void output() override;
    void write_ext_target_rels(xml::xml_writer& writer) override;
    bool has_uncounted_rels() const override { return !m_kept_external.empty(); }
    // The number of the first hyperlink relationship id.
    std::uint64_t get_start_link_rid__() const;

private:
    void write_sheetViews__(xml::xml_writer& writer, const worksheet_t& worksheet) const;
    void write_sheetFormatPr__(xml::xml_writer& writer, const worksheet_t& worksheet) const;
    // The custom views read with the sheet; a view without its guid (the store of a hidden
    // state set through the interface) is no view of the file and is left out.
    void write_customSheetViews__(xml::xml_writer& writer, const worksheet_t& worksheet) const;
    void write_extLst__(xml::xml_writer& writer, const saved_ids_t& ids) const;
    saved_ids_t kept_ids__();

    const worksheet_part_t& m_part;
    // The external records the kept extension list names, under their saved ids.
    std::deque<relationship_t> m_kept_external;
};

} // namespace xq
