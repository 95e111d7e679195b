#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "mta/table/table/rc_attr.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

class saved_ids_t;
class worktable_part_t;
class xml_part_t;
class worktable_t;
class shared_string_table_t;

namespace mta {
struct row_cell;
namespace formula {
class formula_cell;
}
} // namespace mta

// The attributes of the worksheet element that both sheet writers write, in their order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> worksheet_root_attributes{{
    {"xmlns", ns::main},
    {"xmlns:r", ns::relationships},
    {"xmlns:mc", ns::markup_compatibility},
    {"mc:Ignorable", "x14ac"},
    {"xmlns:x14ac", ns::x14ac},
}};

// Writer of a worktable's content: the column descriptions and the rows and cells. The
// worksheet writer borrows it to write them into the worksheet's own stream.
class worktable_part_xml : public output_handler {
public:
    explicit worktable_part_xml(const worktable_part_t& part) : m_part(part) {}

    const worktable_part_t& part() const noexcept { return m_part; }

    // Writes into the given stream from the given component until redirected again.
    void redirect(xml::xml_writer* writer, const worktable_t* worktable) noexcept;

    void output() override;
    // The worksheet root with the namespaces that both sheet writers declare; the caller closes it.
    void write_worksheet_start__() const;
    void write_cols__() const;
    void write_sheetData__();

    // The elements of the sheet's features, each written only when the sheet has the feature.
    // sheetPr also carries fitToPage, asked for through the worksheet or read from the file.
    void write_sheetPr__() const;
    void write_sheetCalcPr__() const;
    void write_sheetProtection__() const;
    void write_protectedRanges__() const;
    void write_scenarios__() const;
    void write_autoFilter__() const;
    // The sheet's own sort state, beside its auto filter's.
    void write_sortState__() const;
    void write_dataConsolidate__() const;
    void write_mergeCells__() const;
    void write_phoneticPr__() const;
    void write_conditionalFormatting__() const;
    void write_dataValidations__() const;
    // External links take the relationship ids from first on; without it, from the worktable
    // part's child count plus one.
    void write_hyperlinks__(const unsigned long* first) const;
    // Custom properties name their parts by the ids this save gave them; one whose part the
    // sheet no longer has is left out.
    void write_customProperties__() const;
    void write_cellWatches__() const;
    void write_ignoredErrors__() const;
    void write_smartTags__() const;
    void write_drawing__() const;
    // The comments' VML drawing, and the one of the header and footer pictures, kept whole.
    void write_legacyDrawing__() const;
    void write_legacyDrawingHF__() const;
    void write_background_picture__() const;
    // The embedded objects read with the sheet, naming the parts bound to them by their new ids.
    void write_oleObjects__() const;
    // The controls as read, naming their parts by their new ids (the sheet's ids); left where
    // they were by row and column edits.
    void write_controls__(const saved_ids_t& ids) const;
    void write_webPublishItems__() const;
    void write_tabledef_parts__() const;

private:
    void write_row__(int row, const mta::detail::row_attr_t& attr) const;
    void write_cell__(const mta::row_cell& cell, int row);
    // place gives the cell's column, style and phonetic flag.
    void write_formula__(const mta::formula::formula_cell& cell, const mta::row_cell& place, int row);
    // The VML drawing the sheet read as its header and footer pictures' one; null for none.
    const xml_part_t* header_footer_drawing__() const;

    const worktable_part_t& m_part;
    xml::xml_writer* m_writer = nullptr;
    const worktable_t* m_worktable = nullptr;
    shared_string_table_t* m_strings = nullptr;
    // The shared-formula groups whose master this save has written, so that no follower
    // points to a master the part lacks.
    std::unordered_set<std::int32_t> m_written_masters;
};

} // namespace xq
