/*
 * Manages the workbook's sheet list: adding, renaming, deleting and moving sheets, their
 * visibility, the active tab, and fresh names and ids. Lookups go through m_places, which indexes
 * positions by relationship id, worksheet, exact spelling and name. Any change that moves entries
 * sets m_places_stale, so the next lookup rebuilds the index, while a deletion adjusts it in
 * place. Table ids come from an atomic high mark, which next_table_id raises and note_table_id
 * lifts past ids met elsewhere.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "common/include/ascii.h"
#include "common/include/general_error.h"
#include "common/include/name_rules.h"
#include "common/include/numbered_name.h"
#include "common/include/runtime_message.h"
#include "mta/table/defined_names.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"

namespace xq {

namespace {

constexpr std::string_view sheet_prefix = "sheet";

// The number after "Sheet" in any case (sheet names are told apart ignoring case) read as
// strtoll would: blanks and a sign first, digits up to the first other character. Numbers
// beyond 64 bits are not read.
bool generated_number(std::string_view name, std::int64_t& number)
{
    if (name.size() <= sheet_prefix.size() || !istarts_with(name, sheet_prefix))
        return false;
    // "SHEET 12abc" gives 12, "Sheet +5" gives 5 and "Sheet-3" gives -3, while "Sheet" and
    // "Sheetx" give false.
    const char* first = name.data() + sheet_prefix.size();
    const char* last = name.data() + name.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    if (first != last && *first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end != first;
}

// The position the index gives the key, when the entry there still holds it; else the one an
// index made afresh gives (the list changed through a reference kept from data()). -1: none.
template <class Index, class Key, class Holds>
std::int64_t indexed_place(Index index, const Key& key, Holds holds)
{
    // place(true) forces the index to be rebuilt before searching.
    const auto place = [&](bool refresh) -> std::int64_t {
        const auto& places = index(refresh);
        const auto found = places.find(key);
        return found == places.end() ? -1 : static_cast<std::int64_t>(found->second);
    };
    // A key the index lacks gives -1 without a rebuild; only a hit whose entry no longer holds the
    // key is looked up again.
    const std::int64_t at = place(false);
    return at < 0 || holds(static_cast<std::size_t>(at)) ? at : place(true);
}

} // namespace

worksheet_t* workbook_t::add_worksheet(std::string_view name, std::uint64_t position)
{
    // An empty name skips the checks and gets a generated name.
    if (const std::string problem = name.empty() ? std::string() : sheet_name_problem(name); !problem.empty()) {
        refuse(problem);
        return nullptr;
    }
    // Every sheet counts, chartsheets too: a saved workbook holds each name once.
    if (!name.empty() && get_worksheet_index(name) >= 0) {
        refuse("Duplicate sheet name.");
        return nullptr;
    }
    xml_part_t* part = part_().create_child_part(part_constants_of(worksheet_part_t::kind).relationship_type, nullptr);
    if (!part)
        return nullptr;

    Sheet entry;
    entry.name = name.empty() ? auto_sheetname__() : std::string(name);
    entry.sheetId = generate_sheet_id__();
    entry.worksheet = &part->as<worksheet_part_t>().worksheet();
    part->set_sheet_id(entry.sheetId);
    part->set_sheet_name(entry.name);

    auto& sheets = m_data.sheets;
    // A position past the end appends: position 99 with 3 sheets gives index 3.
    const std::size_t index = std::min<std::uint64_t>(position, sheets.size());
    sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    m_places_stale = true;
    // Later sheets never move the active tab: only the first view is made here.
    if (m_data.book_views.empty())
        m_data.book_views.push_back(workbook_view{static_cast<std::int32_t>(index)});
    return sheets[index].worksheet;
}

// This overload checks neither the name's rules nor duplicates, and makes no book view. A position
// below 1 puts the sheet first, so 0 and 1 differ.
worksheet_t* workbook_t::add_worksheet(Sheet entry, std::int64_t position)
{
    xml_part_t* part = part_().create_child_part(part_constants_of(worksheet_part_t::kind).relationship_type, nullptr);
    if (!part)
        return nullptr;
    if (entry.name.empty())
        entry.name = auto_sheetname__();
    entry.sheetId = generate_sheet_id__();
    entry.worksheet = &part->as<worksheet_part_t>().worksheet();
    part->set_sheet_id(entry.sheetId);
    part->set_sheet_name(entry.name);

    auto& sheets = m_data.sheets;
    const std::size_t index = position < 1 ? 0 : std::min<std::uint64_t>(position, sheets.size());
    sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    m_places_stale = true;
    return sheets[index].worksheet;
}

// Checks run in this order: empty name, name rules, index. With sheets Data and Other, renaming
// sheet 0 to DATA passes, since the only holder of that name ignoring case is the sheet itself;
// renaming it to other is refused.
bool workbook_t::rename_worksheet(std::uint64_t index, std::string_view name)
{
    if (name.empty())
        return refuse("The new name can not be empty.");
    if (const std::string problem = sheet_name_problem(name); !problem.empty())
        return refuse(problem);
    if (index >= m_data.sheets.size())
        return refuse("Sheet index out of range.");
    // The sheet itself may take its own name in another case, unless another sheet of a loaded
    // file holds that name too.
    const auto taken = [&](const Sheet& other) { return &other != &m_data.sheets[index] && equal_ignoring_case(other.name, name); };
    if (const std::int64_t other = get_worksheet_index(name);
        other >= 0 && name != m_data.sheets[index].name
        && (static_cast<std::uint64_t>(other) != index || std::ranges::any_of(m_data.sheets, taken)))
        return refuse("Duplicate new sheet name.");
    // References still find the sheet by its old name while they take the new one.
    if (const worksheet_t* worksheet = m_data.sheets[index].worksheet)
        if (worktable_t* worktable = worksheet->get_active_worktable())
            worktable->rename_in_references_(name);
    m_data.sheets[index].name = name;
    m_places_stale = true;
    return true;
}

// The name may match a sheet in another case.
bool workbook_t::delete_sheet(std::string_view name)
{
    if (name.empty())
        return false;
    const std::int64_t index = get_worksheet_index(name);
    return index >= 0 && delete_sheet(static_cast<std::uint64_t>(index));
}

bool workbook_t::delete_sheet(std::uint64_t index)
{
    auto& sheets = m_data.sheets;
    if (index >= sheets.size())
        return false;
    const Sheet& entry = sheets[index];
    if (entry.worksheet)
        if (worktable_t* worktable = entry.worksheet->get_active_worktable()) {
            // References to the sheet's local names go first, while they still resolve: the
            // names would outlive the sheet and be written with no sheet to name.
            worktable->drop_from_references_(neighbour_name__(index, -1), neighbour_name__(index, 1));
            if (mta::defined_name_manager* names = worktable->get_defined_name_manager())
                names->remove(worktable->get_id());
        }
    // A sheet without a worksheet still has its part erased through the entry's part pointer.
    const xml_part_t* part = entry.worksheet ? &entry.worksheet->part_() : entry.part;
    if (part)
        part_().erase_subpart(part);
    // unindex_place__ reads this entry and the entries after it at their old places, so it must
    // run before the erase.
    unindex_place__(index);
    sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(index));
    clamp_active_tab__();
    return true;
}

// Walks from index by step, -1 or 1, to the nearest sheet with a worksheet; when there is none it
// gives an empty view.
std::string_view workbook_t::neighbour_name__(std::uint64_t index, int step) const
{
    const auto& sheets = m_data.sheets;
    for (auto at = static_cast<std::int64_t>(index) + step; at >= 0 && at < static_cast<std::int64_t>(sheets.size());
         at += step)
        if (sheets[static_cast<std::size_t>(at)].worksheet)
            return sheets[static_cast<std::size_t>(at)].name;
    return {};
}

// Only an active tab past the end moves, and it moves to the last sheet: with tab 2 on the last of
// 3 sheets, deleting that sheet leaves 2 sheets and tab 1.
void workbook_t::clamp_active_tab__()
{
    const std::int32_t active = get_active_sheet_id();
    // A workbook read without a book view keeps having none.
    if (m_data.book_views.empty())
        return;
    const auto count = static_cast<std::int64_t>(m_data.sheets.size());
    if (active >= count)
        m_data.book_views.front().activeTab = count == 0 ? 0 : static_cast<std::int32_t>(count - 1);
}

// to is the moved sheet's final place. Every view's tab follows its sheet: moving sheet 1 to 3
// turns tab 1 into 3, tab 2 into 1 and tab 3 into 2, and leaves tab 0 alone.
bool workbook_t::move_position(std::uint64_t from, std::uint64_t to)
{
    auto& sheets = m_data.sheets;
    if (std::max(from, to) >= sheets.size())
        return refuse("Index out of range.");
    if (from == to)
        return true;
    Sheet moved = std::move(sheets[from]);
    sheets.erase(sheets.begin() + static_cast<std::ptrdiff_t>(from));
    sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    m_places_stale = true;
    // The tab shown names a sheet, not a place: it goes with that sheet, as the sheets' selected
    // flags do.
    const auto old_from = static_cast<std::int64_t>(from);
    const auto new_at = static_cast<std::int64_t>(to);
    for (workbook_view& view : m_data.book_views) {
        const std::int64_t active = view.activeTab;
        if (active == old_from)
            view.activeTab = static_cast<std::int32_t>(new_at);
        else if (old_from < active && active <= new_at)
            --view.activeTab;
        else if (new_at <= active && active < old_from)
            ++view.activeTab;
    }
    return true;
}

bool workbook_t::move_position(std::string_view name, std::uint64_t to)
{
    const std::int64_t index = get_worksheet_index(name);
    return index >= 0 && move_position(static_cast<std::uint64_t>(index), to);
}

worksheet_t* workbook_t::get_worksheet(std::uint64_t index) const
{
    return index < m_data.sheets.size() ? m_data.sheets[index].worksheet : nullptr;
}

worksheet_t* workbook_t::get_worksheet(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    const std::int64_t index = get_worksheet_index(name);
    return index < 0 ? nullptr : m_data.sheets[static_cast<std::size_t>(index)].worksheet;
}

// Rebuilds when stale or when asked to. try_emplace keeps the first position for a key held twice,
// so duplicate names resolve to the earliest sheet. Empty relationship ids and null worksheets
// stay out of the index.
const workbook_t::sheet_places_t& workbook_t::sheet_places__(bool refresh) const
{
    if (!m_places_stale && !refresh)
        return m_places;
    m_places.by_read_id.clear();
    m_places.by_worksheet.clear();
    m_places.by_spelling.clear();
    m_places.by_name.clear();
    const auto& sheets = m_data.sheets;
    for (std::size_t at = 0; at < sheets.size(); ++at) {
        if (!sheets[at].r_id.empty())
            m_places.by_read_id.try_emplace(sheets[at].r_id, at);
        if (sheets[at].worksheet)
            m_places.by_worksheet.try_emplace(sheets[at].worksheet, at);
        m_places.by_spelling.try_emplace(sheets[at].name, at);
        m_places.by_name.try_emplace(sheets[at].name, at);
    }
    m_places_stale = false;
    return m_places;
}

// There is nothing to do while the index is stale, since the next lookup rebuilds it anyway.
// Deleting B from A, B, C removes B's keys where they point to 1 and moves C's keys from 2 to 1. A
// later key that B's entry shadowed is added at its new place, and a key pointing to an earlier
// sheet is left alone.
void workbook_t::unindex_place__(std::size_t index)
{
    if (m_places_stale)
        return;
    // A key of the leaving entry is taken by the next entry holding it; the entries after it
    // move up, so a deletion at the end costs the same however many sheets stay.
    const auto& sheets = m_data.sheets;
    const auto unindex = [index](auto& places, const auto& key) {
        if (const auto found = places.find(key); found != places.end() && found->second == index)
            places.erase(found);
    };
    const auto move_up = [](auto& places, const auto& key, std::size_t at) {
        const auto [found, added] = places.try_emplace(key, at - 1);
        if (!added && found->second == at)
            found->second = at - 1;
    };
    unindex(m_places.by_read_id, sheets[index].r_id);
    unindex(m_places.by_worksheet, sheets[index].worksheet);
    unindex(m_places.by_spelling, sheets[index].name);
    unindex(m_places.by_name, sheets[index].name);
    for (std::size_t at = index + 1; at < sheets.size(); ++at) {
        if (!sheets[at].r_id.empty())
            move_up(m_places.by_read_id, sheets[at].r_id, at);
        if (sheets[at].worksheet)
            move_up(m_places.by_worksheet, sheets[at].worksheet, at);
        move_up(m_places.by_spelling, sheets[at].name, at);
        move_up(m_places.by_name, sheets[at].name, at);
    }
}

std::int64_t workbook_t::get_worksheet_index(const worksheet_t* worksheet) const
{
    if (!worksheet)
        return -1;
    return indexed_place(
        [this](bool refresh) -> const auto& { return sheet_places__(refresh).by_worksheet; }, worksheet,
        [&](std::size_t at) { return at < m_data.sheets.size() && m_data.sheets[at].worksheet == worksheet; });
}

// An empty id never matches.
std::int64_t workbook_t::find_read_id__(std::string_view relationship_id) const
{
    if (relationship_id.empty())
        return -1;
    return indexed_place(
        [this](bool refresh) -> const auto& { return sheet_places__(refresh).by_read_id; }, relationship_id,
        [&](std::size_t at) { return at < m_data.sheets.size() && m_data.sheets[at].r_id == relationship_id; });
}

// A linear scan in which the first sheet with the id wins.
std::int64_t workbook_t::get_worksheet_index(std::int32_t sheet_id) const
{
    const auto& sheets = m_data.sheets;
    auto it = std::find_if(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.sheetId == sheet_id; });
    return it == sheets.end() ? -1 : it - sheets.begin();
}

// With sheets data and Data, a lookup of Data finds the exact spelling first.
std::int64_t workbook_t::get_worksheet_index(std::string_view name) const
{
    const std::int64_t spelled = indexed_place(
        [this](bool refresh) -> const auto& { return sheet_places__(refresh).by_spelling; }, name,
        [&](std::size_t at) { return at < m_data.sheets.size() && m_data.sheets[at].name == name; });
    if (spelled >= 0)
        return spelled;
    // Other programs take two names that differ only in case for the same sheet.
    return indexed_place(
        [this](bool refresh) -> const auto& { return sheet_places__(refresh).by_name; }, name,
        [&](std::size_t at) { return at < m_data.sheets.size() && equal_ignoring_case(m_data.sheets[at].name, name); });
}

// An index out of range gives an empty view.
std::string_view workbook_t::get_sheet_name(std::uint64_t index) const
{
    return index < m_data.sheets.size() ? std::string_view(m_data.sheets[index].name) : std::string_view();
}

std::string_view workbook_t::get_sheet_name(const worksheet_t* worksheet) const
{
    const std::int64_t index = get_worksheet_index(worksheet);
    return index < 0 ? std::string_view() : get_sheet_name(static_cast<std::uint64_t>(index));
}

std::string_view workbook_t::get_sheet_name(const char* relationship_id) const
{
    const std::int64_t at = find_read_id__(relationship_id ? relationship_id : "");
    return at < 0 ? std::string_view() : get_sheet_name(static_cast<std::uint64_t>(at));
}

std::string_view workbook_t::get_sheet_name_by_id(std::int32_t sheet_id) const
{
    const std::int64_t index = get_worksheet_index(sheet_id);
    return index < 0 ? std::string_view() : get_sheet_name(static_cast<std::uint64_t>(index));
}

// Gives 0 when the sheet is not found.
std::int32_t workbook_t::get_sheet_type(std::uint64_t index) const
{
    return index < m_data.sheets.size() ? m_data.sheets[index].type : 0;
}

std::int32_t workbook_t::get_sheet_type(std::string_view name) const
{
    const std::int64_t index = get_worksheet_index(name);
    return index < 0 ? 0 : m_data.sheets[static_cast<std::size_t>(index)].type;
}

std::int32_t workbook_t::get_sheet_state(std::uint64_t index) const
{
    if (index >= m_data.sheets.size()) {
        refuse("Index out of range.");
        return 0;
    }
    return m_data.sheets[index].state;
}

// Any nonzero state hides a sheet, and only hiding a visible sheet needs care. With states 0, 1,
// 0, 0, hiding sheet 2 hands the active tab to sheet 3 if the tab sat on sheet 2. Hiding the last
// visible sheet is refused, and other changes set the state alone.
bool workbook_t::set_sheet_state(std::uint64_t index, std::int32_t state)
{
    auto& sheets = m_data.sheets;
    if (index >= sheets.size())
        return refuse("Index out of range.");
    if (state != 0 && sheets[index].state == 0) {
        // The nearest visible sheet after this one, else before it: it takes the active tab.
        std::int64_t next = -1;
        for (std::uint64_t i = index + 1; i < sheets.size() && next < 0; ++i)
            if (sheets[i].state == 0)
                next = static_cast<std::int64_t>(i);
        for (std::uint64_t i = index; i-- > 0 && next < 0;)
            if (sheets[i].state == 0)
                next = static_cast<std::int64_t>(i);
        // Spreadsheet programs show a workbook through a visible sheet; none would be left.
        if (next < 0)
            return refuse("A workbook keeps at least one visible sheet.");
        // Only the first view's tab is moved.
        if (!m_data.book_views.empty() && m_data.book_views.front().activeTab == static_cast<std::int32_t>(index))
            m_data.book_views.front().activeTab = static_cast<std::int32_t>(next);
    }
    sheets[index].state = state;
    return true;
}

// Any nonzero state counts as hidden.
bool workbook_t::sheet_hidden(std::uint64_t index) const
{
    if (index >= m_data.sheets.size())
        return refuse("Index out of range.");
    return m_data.sheets[index].state != 0;
}

// Without a book view this refuses and gives -1.
std::int32_t workbook_t::get_active_sheet_id() const
{
    if (m_data.book_views.empty()) {
        refuse("There are no sheets yet.");
        return -1;
    }
    return m_data.book_views.front().activeTab;
}

bool workbook_t::set_active_sheet(std::int64_t index)
{
    // A workbook read without a book view has no place to keep the tab.
    if (index < 0 || static_cast<std::uint64_t>(index) >= m_data.sheets.size() || m_data.book_views.empty())
        return refuse("Invalid sheet tab or no sheet yet available.");
    if (m_data.sheets[static_cast<std::size_t>(index)].state != 0)
        return refuse("A hidden sheet cannot be the active sheet.");
    m_data.book_views.front().activeTab = static_cast<std::int32_t>(index);
    return true;
}

worksheet_t* workbook_t::get_active_sheet() const
{
    if (m_data.book_views.empty())
        return nullptr;
    const std::int32_t active = m_data.book_views.front().activeTab;
    if (active < 0 || static_cast<std::uint64_t>(active) >= m_data.sheets.size())
        return nullptr;
    const Sheet& entry = m_data.sheets[static_cast<std::size_t>(active)];
    // An entry of any type other than 1 gives null.
    return entry.type == 1 ? entry.worksheet : nullptr;
}

worktable_t* workbook_t::get_active_worktable() const
{
    const worksheet_t* worksheet = get_active_sheet();
    return worksheet ? worksheet->get_active_worktable() : nullptr;
}

// Passes the largest number found after the prefix, or 0 if there is none or all are negative;
// with Sheet1 and sheet7 that is 7. The test given to next_numbered_name reports a name as taken
// when any sheet holds it, ignoring case as the lookups do.
std::string workbook_t::auto_sheetname__() const
{
    std::int64_t largest = 0;
    for (const Sheet& s : m_data.sheets) {
        std::int64_t number = 0;
        if (generated_number(s.name, number))
            largest = std::max(largest, number);
    }
    // Names compare ignoring case, so "sheet3" takes Sheet3's place too.
    return next_numbered_name("Sheet", static_cast<std::uint64_t>(largest),
                              [this](const std::string& name) { return get_worksheet_index(name) >= 0; });
}

// Walks the sorted ids up from 1 and stops at the first gap: 1, 2, 4 gives 3, 2, 3 gives 1, and 1,
// 2, 3 gives 4. The ids are compared as unsigned, so negative ones sort last.
std::int32_t workbook_t::generate_sheet_id__() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(m_data.sheets.size());
    for (const Sheet& s : m_data.sheets)
        ids.push_back(static_cast<std::uint32_t>(s.sheetId));
    std::sort(ids.begin(), ids.end());
    std::uint32_t next = 1;
    for (std::uint32_t id : ids) {
        if (id != next)
            break;
        ++next;
    }
    return static_cast<std::int32_t>(next);
}

// compare_exchange_weak reloads high when another thread got in first, so the limit is checked
// again against the fresh value. Each caller gets a distinct id one above the mark it raised, and
// at int32's maximum it throws instead of wrapping.
std::int32_t workbook_t::next_table_id()
{
    std::int32_t high = m_table_id_high.load();
    do {
        if (high == std::numeric_limits<std::int32_t>::max())
            throw xqsheet_error("The document has no table id left.");
    } while (!m_table_id_high.compare_exchange_weak(high, high + 1));
    return high + 1;
}

// Lifts the mark to id unless the mark is already at or above it. The loop also ends once another
// thread has stored a value at least as high, so later next_table_id calls give ids above every
// noted one.
void workbook_t::note_table_id(std::int32_t id) noexcept
{
    std::int32_t high = m_table_id_high.load();
    while (id > high && !m_table_id_high.compare_exchange_weak(high, id)) {
    }
}

} // namespace xq
