#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mta/table/style/style_sheet.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

// The reader of the styles part. Entries are appended in document order, so that a position
// in a list is the id the file's fontId, fillId, borderId, xfId and the cells' styles count.
class assign_for_workbook_style_t final : public shared_xml_assignment, public component_reader_t {
public:
    explicit assign_for_workbook_style_t(mta::style_sheet& sheet);
    ~assign_for_workbook_style_t() override;

    status_t assign_node(const node_t* node) override;
    // Translates the cell formats' numFmtId into the number-format table's ids, gives every
    // empty section its entry 0 and replaces ids that name nothing by 0, so that the style
    // manager takes every sheet this reader accepted.
    void end_of_part() override;

    status_t assign_numFmts(const node_t* node);
    status_t assign_fonts(const node_t* node);
    status_t assign_fills(const node_t* node);
    status_t assign_borders(const node_t* node);
    status_t assign_cellStyleXfs(const node_t* node);
    status_t assign_cellXfs(const node_t* node);
    status_t assign_cellStyles(const node_t* node);
    status_t assign_dxfs(const node_t* node);
    status_t assign_tableStyles(const node_t* node);
    status_t assign_colors(const node_t* node);

    status_t assign_numFmt(std::pair<std::int32_t, std::string>& numfmt, const node_t* node) const;
    status_t assign_font(mta::font_t& font, const node_t* node) const;
    status_t assign_fill(mta::fill_t& fill, const node_t* node) const;
    status_t assign_border(mta::border_t& border, const node_t* node) const;
    status_t assign_xf(mta::xf_t& xf, const node_t* node) const;
    status_t assign_alignment(mta::alignment_t& alignment, const node_t* node) const;
    status_t assign_protection(mta::Protection& protection, const node_t* node) const;

private:
    status_t assign_xfs_(std::vector<mta::xf_t>& list, std::uint64_t apply, const node_t* node);
    // Starts a border from its element's attributes, shared by the borders and the dxfs.
    static void start_border_(mta::border_t& border, const node_t* node);
    void reset_dxf_records_();
    std::int32_t table_numfmt_id_(std::int32_t file_id) const;

    mta::style_sheet& sheet;
    std::pair<std::int32_t, std::string> current_numfmt;
    mta::font_t current_font;
    mta::fill_t current_fill;
    mta::border_t current_border;
    mta::alignment_t current_alignment;
    std::optional<mta::Protection> current_dxf_protection;
    // Whether the differential format being read has a numFmt element, and its fill a patternType.
    bool current_dxf_numfmt = false;
    bool current_dxf_pattern = true;
    // The numFmtId of each numFmt of the file and the id the table gave its code (-1 when
    // refused): the table numbers codes itself, the cell formats count by the file's ids.
    std::map<std::int32_t, std::int32_t> m_numfmt_ids;
};


} // namespace xq
