/*
 * Reads the feature sections of a worksheet XML part into a worktable and its data record: column
 * ranges, merged cells, hyperlinks, protected ranges, cell watches, ignored errors, custom
 * properties, controls and several relationship ids. assign_node looks up, by name, the element
 * that parent_level finds at level 2 above each delivered node, and calls the matching member from
 * a table; several sections are handed on to free assignment_ functions. Most readers act only
 * when first_delivery_ accepts the node, and they answer erase so the parse drops it. Controls are
 * different: their section is left in the parse until it closes, and is then copied into
 * kept_controls together with the namespace declarations it needs. Meanwhile m_wrappers and
 * m_skipped_branch let only the first branch of each mc:AlternateContent reach the control reader,
 * and the protected-range readers share m_current_range and the name-to-index map built in the
 * constructor.
 */
#include "xqsheet/xml/xl_xml/assignment/worktable_feature_reader.h"

#include <optional>
#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>
#include <stdexcept>

#include "common/include/convert.h"
#include "common/include/limits.h"
#include "common/include/xml/attribute_lookup.h"
#include "common/include/xml/tree_walk.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

using reader_member =
    shared_xml_assignment::status_t (worktable_feature_reader_t::*)(const xml::sxml::xml_node_t*);

// Null-safe: a missing node counts as no branch, so callers may pass node->parent unchecked.
bool is_branch(const xml::sxml::xml_node_t* node)
{
    return node && (name_is(node->name, "mc:Choice") || name_is(node->name, "mc:Fallback"));
}

// Whether a control stands in a controls element, directly or as a branch of a wrapper there.
bool in_controls(const xml::sxml::xml_node_t* control)
{
    const xml::sxml::xml_node_t* up = control->parent;
    // A control under a branch is lifted past the branch and its wrapper, so controls >
    // mc:AlternateContent > mc:Choice > control also counts; a branch whose parent is not a
    // wrapper leaves up at the branch, which then fails the test.
    if (is_branch(up) && up->parent && name_is(up->parent->name, "mc:AlternateContent"))
        up = up->parent->parent;
    // up may be null when the wrapper has no parent.
    return up && element_is(up, "controls");
}

// The prefixes of the names at and below the element, and those a compatibility choice requires.
std::set<std::string_view> used_prefixes(const xml::sxml::xml_node_t& element)
{
    std::set<std::string_view> used;
    // An unprefixed name yields an empty view, which goes into the set like any other prefix.
    const auto prefix = [](std::string_view name) {
        const std::size_t colon = name.find(':');
        return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    };
    // Visits the element itself as well as everything below it.
    xml::sxml::for_each_in_tree(element, [&](const xml::sxml::xml_node_t& node) {
        if (node.name)
            used.insert(prefix(node.name));
        for (const xml::sxml::node_attr_t* a = node.first_attribute; a; a = a->next) {
            used.insert(prefix(a->name));
            // Only a Requires attribute on mc:Choice or mc:Fallback adds more, since its value
            // lists prefixes the branch depends on even if no name there uses them.
            if (!is_branch(&node) || !name_is(a->name, "Requires") || !a->value)
                continue;
            std::string_view list = a->value;
            // Splits on single blanks: Requires="x14 xr" inserts x14, then xr; for the last item
            // find gives npos, substr takes the rest and the whole remainder is removed, ending
            // the loop. Two blanks in a row insert an empty view.
            while (!list.empty()) {
                const std::size_t blank = list.find(' ');
                used.insert(list.substr(0, blank));
                list.remove_prefix(blank == std::string_view::npos ? list.size() : blank + 1);
            }
        }
    });
    return used;
}

// Whether a controls element stands at or below the element.
bool holds_controls(const xml::sxml::xml_node_t& element)
{
    bool found = false;
    // Walks the whole tree; once found, the || keeps the flag true without calling element_is
    // again.
    xml::sxml::for_each_in_tree(element, [&found](const xml::sxml::xml_node_t& node) {
        found = found || element_is(&node, "controls");
    });
    return found;
}

} // namespace

// Indexes the records already in the data record by name, so add_protected_range_ merges into them
// instead of appending duplicates; if the existing list repeats a name, its first index is kept
// because emplace does not overwrite.
worktable_feature_reader_t::worktable_feature_reader_t(worktable_t& worktable)
    : m_worktable(worktable), m_data(worktable.data())
{
    for (std::size_t at = 0; at < m_data.editable_ranges.size(); ++at)
        m_range_positions.emplace(m_data.editable_ranges[at].name, at);
}

worktable_feature_reader_t::~worktable_feature_reader_t() = default;

shared_xml_assignment::status_t worktable_feature_reader_t::assign_node(const node_t* node)
{
    // Maps section names to readers; the key looked up is the section element, not the delivered
    // node, so every descendant of a section goes to the same reader.
    static constexpr std::array<dispatch_entry<reader_member>, 28> table{{
        {"cols", &worktable_feature_reader_t::assign_cols},
        {"mergeCells", &worktable_feature_reader_t::assign_merge_cells},
        {"autoFilter", &worktable_feature_reader_t::assign_autoFilter},
        {"cellWatches", &worktable_feature_reader_t::assign_cellWatches},
        {"conditionalFormatting", &worktable_feature_reader_t::assign_conditionalFormatting},
        // Controls without a wrapper, as the core vocabulary writes them.
        {"controls", &worktable_feature_reader_t::assign_kept_controls},
        {"customProperties", &worktable_feature_reader_t::assign_customProperties},
        {"dataConsolidate", &worktable_feature_reader_t::assign_dataConsolidate},
        {"dataValidations", &worktable_feature_reader_t::assign_dataValidations},
        {"dimension", &worktable_feature_reader_t::assign_dimension},
        {"drawing", &worktable_feature_reader_t::assign_drawing},
        {"drawingHF", &worktable_feature_reader_t::assign_drawingHF},
        {"hyperlinks", &worktable_feature_reader_t::assign_hyperlinks},
        {"ignoredErrors", &worktable_feature_reader_t::assign_ignoredErrors},
        {"legacyDrawing", &worktable_feature_reader_t::assign_legacyDrawing},
        {"legacyDrawingHF", &worktable_feature_reader_t::assign_legacyDrawingHF},
        {"oleObjects", &worktable_feature_reader_t::assign_oleObjects},
        {"phoneticPr", &worktable_feature_reader_t::assign_phoneticPr},
        {"picture", &worktable_feature_reader_t::assign_picture},
        {"protectedRanges", &worktable_feature_reader_t::assign_protectedRanges},
        {"scenarios", &worktable_feature_reader_t::assign_scenarios},
        {"sheetCalcPr", &worktable_feature_reader_t::assign_sheetCalcPr},
        {"sheetPr", &worktable_feature_reader_t::assign_sheetPr},
        {"sheetProtection", &worktable_feature_reader_t::assign_sheetProtection},
        {"smartTags", &worktable_feature_reader_t::assign_smartTags},
        {"sortState", &worktable_feature_reader_t::assign_sortState},
        {"tableParts", &worktable_feature_reader_t::assign_tableParts},
        {"webPublishItems", &worktable_feature_reader_t::assign_webPublishItems},
    }};
    // key is the section element above the node, or the node itself when it is the section; a
    // wrapper at that level sits outside any controls element and is sent down the controls path
    // before the table is consulted.
    const node_t* key = parent_level(node, 2);
    // The wrapper's prefix is not bound to a vocabulary the readers know: its name is compared.
    if (key && name_is(key->name, "mc:AlternateContent"))
        return assign_kept_controls(node);
    return dispatch_(*this, key, node, table);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_cols(const node_t* node)
{
    // Only col children are read, each once; anything else in the section is dropped.
    if (!element_is(node, "col") || !first_delivery_(node))
        return erase;
    // min and max stay 0 when absent; the clamp below handles that.
    std::int32_t min = 0;
    std::int32_t max = 0;
    read_attr(node, "min", min);
    read_attr(node, "max", max);
    mta::detail::col_attr_t attr;
    for (const auto& [name, bit] : {std::pair{"bestFit", mta::detail::col_attr_t::best_fit},
                                   {"customWidth", mta::detail::col_attr_t::custom_width},
                                   {"hidden", mta::detail::col_attr_t::hidden},
                                   {"phonetic", mta::detail::col_attr_t::phonetic}}) {
        bool flag = false;
        read_attr(node, name, flag);
        attr.set(bit, flag);
    }
    const char* level_text = get_attr_value("outlineLevel", node->first_attribute);
    const char* collapsed_text = get_attr_value("collapsed", node->first_attribute);
    const char* width_text = get_attr_value("width", node->first_attribute);
    // The *_read bits record which optional attributes the element carried.
    attr.set(mta::detail::col_attr_t::outline_level_read, level_text != nullptr);
    // A width given together with customWidth is not flagged as read, though the width is still
    // saved below.
    attr.set(mta::detail::col_attr_t::width_read, width_text != nullptr && !attr.has(mta::detail::col_attr_t::custom_width));
    // Only a true flag is kept: writers such as LibreOffice write collapsed="false" on every column.
    const bool collapsed = collapsed_text != nullptr && string_to_boolean(collapsed_text);
    attr.set(mta::detail::col_attr_t::collapsed_read, collapsed);
    // An outlineLevel that fails to parse becomes 0 but is still applied, since it is the text's
    // presence that decides.
    const std::int32_t level = level_text ? number_attr<int>(node, "outlineLevel", level_text).value_or(0) : 0;
    std::optional<double> width = width_text ? number_attr<double>(node, "width", width_text) : std::nullopt;
    // A negative width is warned about and dropped, so no width is saved for the span.
    if (width && *width < 0) {
        warn_attr_ignored(node, "width", width_text, "is out of range");
        width.reset();
    }
    std::uint16_t style = 0;
    read_attr(node, "style", style);

    // Writers spill past the last column (max 16385) or leave min and max out: the span is
    // clamped to the sheet, and what is left of it may be empty.
    const std::int32_t first = std::max(min, Limits::get().first_col);
    const std::int32_t last = std::min(max, Limits::get().last_col);
    if (first > last)
        return erase;
    // A style the styles part does not hold would be written back as a broken index.
    const mta::style_manager_t* styles = m_worktable.get_style_manager();
    // An id the style manager rejects, or any id when there is no manager, falls back to 0.
    attr.set_style_id(styles && styles->check_style_id(style) ? style : 0);
    // Outline level, collapse and width are each written only when present; the attribute set is
    // applied last over the same span.
    if (level_text)
        m_worktable.set_column_outline_level_(first, last, level);
    if (collapsed)
        m_worktable.get_col_outline().set_collapsed(first, last, true);
    if (width)
        m_worktable.save_columns_width_(first, last, *width);
    m_worktable.set_col_attr_(first, last, attr);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_merge_cells(const node_t* node)
{
    if (!element_is(node, "mergeCell") || !first_delivery_(node))
        return erase;
    range_t range;
    read_attr(node, "ref", range);
    // Merged ranges of a file never share a cell; the manager would quietly replace a crossed
    // one, so an overlap is refused before it gets there.
    mta::merge_cell_manager_t& merges = m_worktable.get_merge_cell_manager();
    // Any failure answers error rather than erase: a range outside the sheet, an overlap with an
    // existing merge, or merge refusing. The short-circuit order means search__ runs only on a
    // valid range, and merge only when nothing overlaps.
    if (!m_worktable.valid_range(range) || !merges.search__(range).empty() || !merges.merge(range, true))
        return xml::sxml::error;
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_hyperlinks(const node_t* node)
{
    if (!element_is(node, "hyperlink") || !first_delivery_(node))
        return erase;
    // Hyperlinks are not applied to the sheet here; each is queued with its relationship id in
    // pending_hyperlinks.
    pending_hyperlink link;
    read_attr(node, "ref", link.range);
    read_r_id(node, link.r_id);
    read_attr(node, "display", link.display);
    read_attr(node, "location", link.location);
    read_attr(node, "tooltip", link.tooltip);
    m_data.pending_hyperlinks.push_back(std::move(link));
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_protectedRanges(const node_t* node)
{
    // protectedRange and securityDescriptor both pass through this same first_delivery_ gate.
    if (!first_delivery_(node))
        return erase;
    if (element_is(node, "protectedRange")) {
        protected_range record;
        if (const char* value = get_attr_value("algorithmName", node->first_attribute)) {
            // The algorithm name is stored as its position plus one, so position 0 becomes 1; an
            // unknown name throws out of the whole read.
            const std::int32_t position = hash_algorithm_position(value);
            if (position < 0)
                throw std::runtime_error("invalid enumeration string value: \"" + std::string(value) + "\"");
            record.algorithmName = position + 1;
        }
        read_attr(node, "hashValue", record.hashValue);
        read_attr(node, "name", record.name);
        read_attr(node, "saltValue", record.saltValue);
        read_attr(node, "spinCount", record.spinCount);
        std::vector<range_t> ranges;
        read_attr(node, "sqref", ranges);
        // The first sqref range goes to sqref and the rest to further_sqref; with no ranges, both
        // keep their defaults.
        if (!ranges.empty()) {
            record.sqref = ranges.front();
            record.further_sqref.assign(ranges.begin() + 1, ranges.end());
        }
        // A repeated name keeps the earlier record, which its descriptors then go to.
        m_current_range = add_protected_range_(std::move(record));
    } else if (element_is(node, "securityDescriptor") && node->value) {
        // A descriptor with no earlier protectedRange gets a default record to hold it.
        // m_current_range is never cleared, so later descriptors go to the most recent range.
        if (!m_current_range)
            m_current_range = add_protected_range_({});
        m_data.editable_ranges[*m_current_range].securityDescriptor.emplace_back(node->value);
    }
    return erase;
}

std::size_t worktable_feature_reader_t::add_protected_range_(protected_range record)
{
    // try_emplace offers the next free index, which takes effect only for a new name. Example:
    // names A, B, A give 0, 1, 0; the second A record is discarded, and its descriptors join
    // record 0.
    const auto [at, added] = m_range_positions.try_emplace(record.name, m_data.editable_ranges.size());
    if (added)
        m_data.editable_ranges.push_back(std::move(record));
    return at->second;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_cellWatches(const node_t* node)
{
    // The r attribute is read into a coordinate and appended; repeats are kept.
    if (element_is(node, "cellWatch") && first_delivery_(node)) {
        coord_t cell;
        read_attr(node, "r", cell);
        m_data.cell_watches.push_back(cell);
    }
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_ignoredErrors(const node_t* node)
{
    if (!element_is(node, "ignoredError") || !first_delivery_(node))
        return erase;
    // Member pointers let one loop read all nine boolean attributes into the record.
    static constexpr std::array<std::pair<const char*, bool ignored_error::*>, 9> flags{{
        {"calculatedColumn", &ignored_error::calculatedColumn},
        {"emptyCellReference", &ignored_error::emptyCellReference},
        {"evalError", &ignored_error::evalError},
        {"formula", &ignored_error::formula},
        {"formulaRange", &ignored_error::formulaRange},
        {"listDataValidation", &ignored_error::listDataValidation},
        {"numberStoredAsText", &ignored_error::numberStoredAsText},
        {"twoDigitTextYear", &ignored_error::twoDigitTextYear},
        {"unlockedFormula", &ignored_error::unlockedFormula},
    }};
    ignored_error record;
    for (const auto& [name, flag] : flags)
        read_attr(node, name, record.*flag);
    read_attr(node, "sqref", record.sqref);
    m_data.ignored_errors.push_back(std::move(record));
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_customProperties(const node_t* node)
{
    if (!element_is(node, "customPr") || !first_delivery_(node))
        return erase;
    custom_prop record;
    read_attr(node, "id", record.id);
    read_attr(node, "name", record.name);
    read_r_id(node, record.r_id);
    m_data.custom_properties.push_back(std::move(record));
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_AlternateContents(const node_t* node)
{
    // Nothing but controls is read from a wrapper; a controls element may hold wrappers itself.
    return in_chosen_branch_(node) ? assign_controls(node) : erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_kept_controls(const node_t* node)
{
    // The element stays in the parse until it closes, a control being read as it closes.
    const node_t* top = parent_level(node, 2);
    // Every node inside the section, and the section itself before it closes, goes through the
    // wrapper filter and control reader; leave keeps the subtree in memory for the copy below.
    if (node != top || !node->closed) {
        assign_AlternateContents(node);
        return leave;
    }
    // The closing section also passes the filter, which pops a wrapper that stands at section
    // level from m_wrappers.
    assign_AlternateContents(node);
    // A wrapper section that holds no controls element is dropped, and nothing is kept.
    if (!holds_controls(*top))
        return erase;
    // A copy of it that declares the prefixes it uses which the document element binds, in the
    // document element's order (the parser links attributes last first).
    xml::sxml::xml_pool_t pool;
    // The copy lives in a local pool whose space is handed over below.
    xml::sxml::xml_node_t* copy = copy_kept_tree(pool, *top, nullptr);
    const std::set<std::string_view> used = used_prefixes(*top);
    std::vector<const xml::sxml::node_attr_t*> bindings;
    std::set<std::string_view> bound;
    // Ancestors are walked nearest first, so for a prefix declared at several levels bound lets
    // the nearest declaration win; a binding the copy already declares is skipped.
    for (const node_t* up = top->parent; up; up = up->parent)
        for (const xml::sxml::node_attr_t* a = up->first_attribute; a; a = a->next) {
            const std::string_view name = a->name;
            if (name.starts_with("xmlns:") && used.contains(name.substr(6)) &&
                !get_attr_value(a->name, copy->first_attribute) && bound.insert(name).second)
                bindings.push_back(a);
        }
    for (const xml::sxml::node_attr_t* a : bindings) {
        const std::string_view name = a->name;
        const std::string_view uri = a->value ? a->value : "";
        pool.allocate_attribute(copy, name.data(), name.size(), uri.data(), uri.size());
    }
    // The pool's allocations move into kept_nodes_t, so the copy outlives this call next to its
    // root pointer.
    m_data.kept_controls.push_back({xml::kept_nodes_t(pool.shift_out_allocated_space()), copy});
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_controls(const node_t* node)
{
    // Controls are read once, on their closed delivery, and only where in_controls places them;
    // the closed test replaces first_delivery_ here.
    if (!element_is(node, "control") || !node->closed || !in_controls(node))
        return erase;
    Control record;
    read_attr(node, "id", record.id);
    read_attr(node, "name", record.name);
    read_attr(node, "shapeId", record.shapeId);
    read_r_id(node, record.r_id);
    m_data.controls.push_back(std::move(record));
    return erase;
}

bool worktable_feature_reader_t::in_chosen_branch_(const node_t* node)
{
    // While a branch is being skipped, every node is refused. That includes the skipped branch's
    // own closing delivery, which also ends the skip.
    if (m_skipped_branch) {
        if (node == m_skipped_branch && node->closed)
            m_skipped_branch = nullptr;
        return false;
    }
    // Wrappers push on opening and pop on closing only when innermost; either way they pass.
    if (name_is(node->name, "mc:AlternateContent")) {
        if (!node->closed)
            m_wrappers.emplace_back(node, false);
        else if (!m_wrappers.empty() && m_wrappers.back().first == node)
            m_wrappers.pop_back();
        return true;
    }
    // A branch counts only on its first_delivery_ and only as a direct child of the innermost open
    // wrapper; the pair's flag tells whether that wrapper has already given a branch. Example: in
    // mc:AlternateContent with mc:Choice then mc:Fallback, Choice sets the flag and is read, while
    // Fallback finds it set and, if still open, is skipped until it closes.
    if (is_branch(node) && first_delivery_(node) && !m_wrappers.empty() && m_wrappers.back().first == node->parent) {
        if (m_wrappers.back().second) {
            // A branch that is already closed when delivered has no pending descendants, so it is
            // only refused.
            if (!node->closed)
                m_skipped_branch = node;
            return false;
        }
        m_wrappers.back().second = true;
    }
    return true;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_dimension(const node_t* node)
{
    // Only the ref attribute of the dimension element is kept.
    if (element_is(node, "dimension") && first_delivery_(node))
        read_attr(node, "ref", m_data.dimension);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_drawing(const node_t* node)
{
    if (element_is(node, "drawing") && first_delivery_(node))
        read_r_id(node, m_data.drawing_r_id);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_legacyDrawing(const node_t* node)
{
    if (element_is(node, "legacyDrawing") && first_delivery_(node))
        read_r_id(node, m_data.legacy_drawing_r_id);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_legacyDrawingHF(const node_t* node)
{
    if (element_is(node, "legacyDrawingHF") && first_delivery_(node))
        read_r_id(node, m_data.legacy_drawing_hf_r_id);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_picture(const node_t* node)
{
    if (element_is(node, "picture") && first_delivery_(node))
        read_r_id(node, m_data.picture_r_id);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_sheetCalcPr(const node_t* node)
{
    if (element_is(node, "sheetCalcPr") && first_delivery_(node))
        read_attr(node, "fullCalcOnLoad", m_data.full_calc_on_load);
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_tableParts(const node_t*)
{
    // Table definitions are read from their own parts.
    return erase;
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_autoFilter(const node_t* node)
{
    return assignment_autoFilter(node, m_data.autoFilter);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_drawingHF(const node_t* node)
{
    return assignment_drawingHF(node, m_data.drawing_hf);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_oleObjects(const node_t* node)
{
    // Besides the data record's list, oleObjects also gets the reader's m_objects.
    return assignment_oleObjects(node, m_data.ole_objects, m_objects);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_phoneticPr(const node_t* node)
{
    return assignment_phoneticPr(node, m_data.phonetic);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_sheetPr(const node_t* node)
{
    // sheetPr is the one delegated section that also receives the worktable.
    return assignment_sheetPr(m_worktable, node, m_data.properties);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_sheetProtection(const node_t* node)
{
    return assignment_sheetProtection(node, m_data.protection);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_sortState(const node_t* node)
{
    return assignment_sortState(node, m_data.sort_state);
}

shared_xml_assignment::status_t worktable_feature_reader_t::assign_webPublishItems(const node_t* node)
{
    return assignment_webPublishItems(node, m_data.web_publish_items);
}

} // namespace xq
