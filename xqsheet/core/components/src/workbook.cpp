/*
 * Holds the workbook's sheet list and book views, creates the styles and shared string parts on
 * demand, and finishes loading. When the part follows relationships, after_loading__ first drops
 * listed sheets without a part and puts placeholder links in for missing external references. It
 * then names each worksheet's table, applies the defined names gathered while reading and lets
 * each worksheet finish, so the names see the renumbered sheets. The file format lives in the
 * attached document, or in m_file_format when there is none.
 */
#include "xqsheet/core/components/include/workbook.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/external_document.h"
#include "xqsheet/document/xml_document.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"

namespace xq {

namespace {

constexpr const char* name_failure = "Failed to parse definition name.";

} // namespace

workbook_t::workbook_t(xml_part_t& part) : component_base_t(part) {}

workbook_t::~workbook_t() = default;

std::string workbook_t::get_ext_doc_name() const
{
    return m_external_document ? m_external_document->name() : std::string();
}

// With a document attached, the format is read and written there; m_file_format serves only a
// workbook without one.
file_format_enum workbook_t::get_file_format() const noexcept
{
    return m_document ? m_document->get_file_format() : m_file_format;
}

void workbook_t::set_file_format(file_format_enum format) noexcept
{
    if (m_document)
        m_document->set_file_format(format);
    else
        m_file_format = format;
}

workbook_style_t* workbook_t::add_workbook_styles_()
{
    // Nothing here sets m_styles; it is read once the child part exists.
    part_().create_child_part(part_constants_of(workbook_styles_part_t::kind).relationship_type, nullptr);
    return m_styles;
}

shared_string_table_t* workbook_t::demand_shared_string_table__()
{
    if (!m_shared_strings)
        part_().create_child_part(part_constants_of(shared_string_table_part_t::kind).relationship_type, nullptr);
    return m_shared_strings;
}

bool workbook_t::after_loading__()
{
    // A workbook read alone (an external one) follows no relationship and has no sheet parts.
    if (part_().follow_relationships()) {
        drop_sheets_without_part__();
        keep_places_of_missing_links__();
    }
    if (!m_styles)
        add_workbook_styles_();
    demand_shared_string_table__();

    // Sheets are named before the defined names are applied, since apply_defined_name__ finds a
    // worktable by its sheet's name.
    for (const Sheet& entry : m_data.sheets)
        if (entry.type == 1 && entry.worksheet)
            entry.worksheet->set_table_name__(entry.name);

    bool succeeded = true;
    // A failing name is reported and makes the result false, but the remaining names are still
    // applied; the pending list is emptied either way.
    for (const defined_name& name : m_pending_defined_names)
        if (!apply_defined_name__(name)) {
            refuse(name_failure);
            succeeded = false;
        }
    m_pending_defined_names.clear();

    for (const Sheet& entry : m_data.sheets)
        if (entry.type == 1 && entry.worksheet && !entry.worksheet->after_loading__()) {
            refuse(name_failure);
            succeeded = false;
        }

    // A file without book views still has an active tab once it has sheets.
    if (m_data.book_views.empty() && !m_data.sheets.empty())
        m_data.book_views.push_back(workbook_view{0});
    return succeeded;
}

// Take sheets A, B, C, D and E, where B and D lack a part: dropped_before is 0,0,1,1,2,2. In the
// new list A, C, E, sheet E moves from 4 to 4-2=2 and C from 2 to 1. Only entries of type 1
// without a worksheet are dropped, and an exception is thrown once no sheet is left.
void workbook_t::drop_sheets_without_part__()
{
    auto& sheets = m_data.sheets;
    const std::size_t listed = sheets.size();
    // One pass, however many sheets go: dropped_before[i] counts the dropped entries before
    // position i, and the reports come last sheet first.
    std::vector<std::int32_t> dropped_before(listed + 1, 0);
    std::vector<bool> dropped(listed, false);
    std::vector<std::string> reports;
    std::size_t kept = 0;
    for (std::size_t index = 0; index < listed; ++index) {
        dropped_before[index + 1] = dropped_before[index];
        if (sheets[index].type == 1 && !sheets[index].worksheet) {
            reports.push_back("The sheet \"" + sheets[index].name + "\" has no part in the package: it is skipped.");
            dropped[index] = true;
            ++dropped_before[index + 1];
            continue;
        }
        if (kept != index)
            sheets[kept] = std::move(sheets[index]);
        ++kept;
    }
    if (kept == listed)
        return;
    for (auto report = reports.rbegin(); report != reports.rend(); ++report)
        runtime_message::get().add_msg(*report);
    sheets.resize(kept);
    m_places_stale = true;
    // Names local to a sheet, and the tabs of the views, count sheets by position: a name of a
    // dropped sheet goes, a position past a dropped one moves back.
    const auto moved_back = [&](std::int32_t position) {
        if (position <= 0)
            return position;
        return position - dropped_before[std::min<std::size_t>(static_cast<std::size_t>(position), listed)];
    };
    // Names whose sheet was dropped are removed; ids past the list are kept and moved back.
    std::erase_if(m_pending_defined_names, [&](const defined_name& name) {
        return name.localSheetId >= 0 && static_cast<std::size_t>(name.localSheetId) < listed &&
               dropped[static_cast<std::size_t>(name.localSheetId)];
    });
    for (defined_name& name : m_pending_defined_names)
        name.localSheetId = moved_back(name.localSheetId);
    for (workbook_view& view : m_data.book_views) {
        view.activeTab = moved_back(view.activeTab);
        view.firstSheet = moved_back(view.firstSheet);
    }
    if (sheets.empty())
        throw xqsheet_error("The workbook lists no sheet that can be read.");
    if (!m_data.book_views.empty())
        clamp_active_tab__();
}

// A localSheetId of -1 means workbook-wide, and the name goes through any worktable with scope -1.
// Otherwise the id is a position in the sheet list and the scope is the id of that sheet's
// worktable. A position out of range, or a sheet without a worksheet or worktable, gives false.
bool workbook_t::apply_defined_name__(const defined_name& name)
{
    if (name.localSheetId == -1) {
        worktable_t* target = get_any_worktable();
        return target && target->set_defined_name_(name.name, name.expression, name.prop, -1);
    }
    if (name.localSheetId < 0 || static_cast<std::uint64_t>(name.localSheetId) >= m_data.sheets.size())
        return false;
    const Sheet& entry = m_data.sheets[static_cast<std::size_t>(name.localSheetId)];
    worktable_t* target = entry.worksheet ? entry.worksheet->get_worktable(entry.name) : nullptr;
    return target && target->set_defined_name_(name.name, name.expression, name.prop, target->get_id());
}

worktable_t* workbook_t::get_any_worktable()
{
    return part_().as<workbook_part_t>().get_any_worktable();
}

const worktable_t* workbook_t::get_any_worktable() const
{
    const workbook_part_t& part = part_().as<workbook_part_t>();
    return part.get_any_worktable();
}

std::vector<worktable_t*> workbook_t::get_all_worktables() const
{
    return part_().as<workbook_part_t>().get_all_worktables();
}

std::int32_t workbook_t::get_worksheet_id__(const char* relationship_id) const
{
    // A null id counts as empty, which matches nothing.
    const std::int64_t at = find_read_id__(relationship_id ? relationship_id : "");
    return at < 0 ? -1 : m_data.sheets[static_cast<std::size_t>(at)].sheetId;
}

// With a relationship id, this ties the entry read under that id to the worksheet and records the
// place in the index directly; without one, it finds the worksheet's place. It returns the
// one-based position, so an entry at 2 gives 3, or the sheet count when nothing matched.
std::int64_t workbook_t::match_worksheet__(worksheet_t* worksheet, const char* relationship_id)
{
    if (!worksheet)
        return -1;
    auto& sheets = m_data.sheets;
    std::int64_t at = -1;
    if (relationship_id && *relationship_id) {
        at = find_read_id__(relationship_id);
        if (at >= 0) {
            sheets[static_cast<std::size_t>(at)].worksheet = worksheet;
            m_places.by_worksheet.insert_or_assign(worksheet, static_cast<std::size_t>(at));
        }
    } else {
        at = get_worksheet_index(worksheet);
    }
    return at >= 0 ? at + 1 : static_cast<std::int64_t>(sheets.size());
}

void workbook_t::match_sheet_part__(xml_part_t& part, std::int32_t type)
{
    // Unknown read ids are ignored.
    const std::int64_t at = find_read_id__(part.get_original_read_id());
    if (at < 0)
        return;
    Sheet& entry = m_data.sheets[static_cast<std::size_t>(at)];
    entry.part = &part;
    entry.type = type;
}

bool workbook_t::get_sheet_id__(const char* name, std::int32_t& sheet_id) const
{
    if (!name)
        return false;
    // The name is matched by exact spelling first, then ignoring case.
    const std::int64_t index = get_worksheet_index(std::string_view(name));
    if (index < 0)
        return false;
    sheet_id = m_data.sheets[static_cast<std::size_t>(index)].sheetId;
    return true;
}

std::int64_t workbook_t::get_worksheet_sn__(std::int32_t table_id) const
{
    // By the sheet itself: a loaded file may hold sheet names that differ in case only.
    for (const worktable_t* worktable : get_all_worktables())
        if (worktable->get_id() == table_id)
            return get_worksheet_index(worktable->get_worksheet__());
    return -1;
}

} // namespace xq
