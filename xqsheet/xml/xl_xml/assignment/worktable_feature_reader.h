#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

struct worktable_data;
struct protected_range;
struct cf_rule;

// Reads the sheet-level elements of a worksheet's XML (everything beside sheetData and the view
// and print settings) into the worktable: columns, merges and outline flags into its table, the
// other records into its worktable_data. Answers leave for a node whose top-level element is not
// one of them; every node of its own elements is answered as handled, so the parser can free it.
class worktable_feature_reader_t : public shared_xml_assignment {
public:
    explicit worktable_feature_reader_t(worktable_t& worktable);
    ~worktable_feature_reader_t() override;

    status_t assign_node(const node_t* node);

private:
    status_t assign_cols(const node_t* node);
    status_t assign_merge_cells(const node_t* node);
    status_t assign_autoFilter(const node_t* node);
    status_t assign_cellWatches(const node_t* node);
    status_t assign_conditionalFormatting(const node_t* node);
    // Markup-compatibility wrappers: only the controls inside them are read.
    status_t assign_AlternateContents(const node_t* node);
    status_t assign_controls(const node_t* node);
    // The sheet's controls, read and kept whole: their element, or a wrapper of them.
    status_t assign_kept_controls(const node_t* node);
    status_t assign_customProperties(const node_t* node);
    status_t assign_dataConsolidate(const node_t* node);
    status_t assign_dataValidations(const node_t* node);
    status_t assign_dimension(const node_t* node);
    status_t assign_drawing(const node_t* node);
    status_t assign_drawingHF(const node_t* node);
    status_t assign_hyperlinks(const node_t* node);
    status_t assign_ignoredErrors(const node_t* node);
    status_t assign_legacyDrawing(const node_t* node);
    status_t assign_legacyDrawingHF(const node_t* node);
    status_t assign_oleObjects(const node_t* node);
    status_t assign_phoneticPr(const node_t* node);
    status_t assign_picture(const node_t* node);
    status_t assign_protectedRanges(const node_t* node);
    status_t assign_scenarios(const node_t* node);
    status_t assign_sheetCalcPr(const node_t* node);
    status_t assign_sheetPr(const node_t* node);
    status_t assign_sheetProtection(const node_t* node);
    status_t assign_smartTags(const node_t* node);
    status_t assign_sortState(const node_t* node);
    status_t assign_tableParts(const node_t* node);
    status_t assign_webPublishItems(const node_t* node);

    // Adds the protected range unless its name is taken; the position of the range of that name.
    std::size_t add_protected_range_(protected_range record);
    // The rule that the children of a cfRule fill; null outside one.
    cf_rule* current_rule_();
    // Follows the choice and fallback branches of markup-compatibility wrappers, taking the first
    // branch of each; false for a node inside a branch passed over (a fallback after a choice).
    bool in_chosen_branch_(const node_t* node);

    worktable_t& m_worktable;
    worktable_data& m_data;
    // The position of each protected range by name, so that a file with many of them is read
    // in linear time; and the position of the one that security descriptors belong to.
    std::unordered_map<std::string, std::size_t> m_range_positions;
    std::optional<std::size_t> m_current_range;
    // The open wrappers, innermost last, each with whether it has taken a branch; and the open
    // branch being passed over, whose whole content is skipped.
    std::vector<std::pair<const node_t*, bool>> m_wrappers;
    const node_t* m_skipped_branch = nullptr;
    ole_objects_reading m_objects;
};

} // namespace xq
