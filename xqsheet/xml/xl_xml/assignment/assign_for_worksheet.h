#pragma once

#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

class worksheet_t;
class xml_part_t;

// Reads the sheet-level view and print settings of a worksheet part into its worksheet: the
// nodes the worktable reader leaves, or every node where the cells live in worktable parts.
class assign_for_worksheet_t final : public shared_xml_assignment, public component_reader_t {
public:
    explicit assign_for_worksheet_t(worksheet_t& worksheet);
    ~assign_for_worksheet_t() override;

    status_t assign_node(const node_t* node) override;

    status_t assign_sheetViews(const node_t* node);
    status_t assign_customSheetViews(const node_t* node);
    status_t assign_pageSetup(const node_t* node);
    status_t assign_printOptions(const node_t* node);
    status_t assign_pageMargins(const node_t* node);
    status_t assign_rowBreaks(const node_t* node);
    status_t assign_colBreaks(const node_t* node);
    status_t assign_headerFooter(const node_t* node);
    status_t assign_sheetFormatPr(const node_t* node);
    // The extension list, which the part keeps as read for the save to write back.
    status_t assign_extLst(const node_t* node);

private:
    // Hands a node below a customSheetView child to the shared reader of that child; false when
    // no reader takes that child.
    bool assign_custom_view_child_(const node_t* child, const node_t* node, custom_sheet_view& view) const;

    worksheet_data_t& m_data;
    xml_part_t& m_part;
    // Whether the file's first sheet view has taken the place of the view a new worksheet has.
    bool m_default_view_replaced = false;
};

} // namespace xq
