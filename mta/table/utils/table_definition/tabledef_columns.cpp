#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/table_definition/tabledef.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"

namespace xq::mta {

namespace {

// The number of lines a shift helper's pair of positions spans; last 0 stands for one line.
int line_count(int first, int last)
{
    if (last == 0)
        return 1;
    return first <= last ? last - first + 1 : first - last + 1;
}

// The number after "column" (any case) at the start of the name, read as the standard
// string-to-int conversion reads it.
bool column_number(const std::string& name, long& number)
{
    constexpr std::string_view prefix = "column";
    if (name.size() <= prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != prefix[i])
            return false;
    }
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    number = std::strtol(digits, &end, 10);
    return end != digits && errno != ERANGE && number >= INT_MIN && number <= INT_MAX;
}

} // namespace

std::string tabledef_t::auto_column_name__() const
{
    long largest = 0;
    for (const tabledef_column_t& column : m_columns) {
        long number = 0;
        if (column_number(column.name, number))
            largest = std::max(largest, number);
    }
    // A name past the int range is not counted above, so the next number may be taken.
    for (long number = largest + 1;; ++number) {
        std::string name = "column" + std::to_string(number);
        if (std::ranges::none_of(m_columns, [&](const tabledef_column_t& c) { return equal_ignoring_case(c.name, name); }))
            return name;
    }
}

void tabledef_t::remember_column_ids_()
{
    for (const tabledef_column_t& column : m_columns)
        m_largest_column_id = std::max(m_largest_column_id, column.id);
}

uint32_t tabledef_t::next_column_id_()
{
    remember_column_ids_();
    if (m_largest_column_id < UINT32_MAX)
        return ++m_largest_column_id;
    std::set<uint32_t> held;
    for (const tabledef_column_t& column : m_columns)
        held.insert(column.id);
    uint32_t id = 1;
    while (held.contains(id))
        ++id;
    return id;
}

void tabledef_t::report_column_change_(const column_change_t& change)
{
    m_table.get_tabledef_manager().columns_changed_(*this, change);
}

void tabledef_t::set_query_table_field_id(std::size_t position, int64_t field_id)
{
    if (position < m_columns.size())
        m_columns[position].queryTableFieldId = field_id;
}

void tabledef_t::give_column_ids(std::span<const std::size_t> positions)
{
    // Those columns hold 0 until then, which neither counts as the largest id nor is given.
    for (const std::size_t position : positions)
        if (position < m_columns.size())
            m_columns[position].id = next_column_id_();
}

void tabledef_t::rebuild_column_map__()
{
    m_column_map.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_column_map.emplace(m_columns[i].name, i);
}

void tabledef_t::name_column_(std::size_t position, std::string_view name)
{
    std::string& held = m_columns[position].name;
    if (auto it = m_column_map.find(held); it != m_column_map.end() && it->second == position)
        m_column_map.erase(it);
    held = name;
    m_column_map.insert_or_assign(held, position);
    write_column_names(position, position);
}

void tabledef_t::write_column_names(std::size_t first, std::size_t last)
{
    if (!has_header_row())
        return;
    for (std::size_t i = first; i <= last && i < m_columns.size(); ++i)
        write_cell_(m_range.first.row, m_range.first.col + static_cast<int32_t>(i), m_columns[i].name);
}

bool tabledef_t::column_name_refused_(std::string_view name, std::size_t except) const
{
    if (name.empty()) {
        refuse("A table column name cannot be empty.");
        return true;
    }
    // Other programs take names differing only in letter case for the same column.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (i != except && equal_ignoring_case(m_columns[i].name, name)) {
            refuse("The column name already exists in the table.");
            return true;
        }
    }
    return false;
}

bool tabledef_t::set_column_name(std::size_t position, std::string_view name)
{
    if (position >= m_columns.size())
        return refuse("The column index is out of range.");
    if (column_name_refused_(name, position))
        return false;
    const std::string before = m_columns[position].name;
    name_column_(position, name);
    // Formulas naming the column follow it.
    m_table.rename_table_column_in_references_(*this, position, before);
    return true;
}

void tabledef_t::name_columns_after(const std::vector<std::string>& headers)
{
    const auto text_of = [&](std::size_t i) { return i < headers.size() ? std::string_view(headers[i]) : std::string_view(); };
    // Names given so far, and the headers still to come (a made-up name must not take the text
    // of one, which keeps it), both ignoring letter case.
    std::unordered_set<std::string> given;
    std::unordered_map<std::string, std::size_t> to_come;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (!text_of(i).empty())
            ++to_come[folded_case(text_of(i))];
    // Per base name, the first suffix not yet found taken. A name once taken stays so: a header
    // to come keeps its text or is itself given a name taken before, so no suffix below this one
    // needs trying again.
    std::unordered_map<std::string, int> next_suffix;
    const auto taken = [&](const std::string& name) { return given.count(name) != 0 || to_come.count(name) != 0; };
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const bool typed = !text_of(i).empty();
        if (typed) {
            const auto left = to_come.find(folded_case(text_of(i)));
            if (--left->second == 0)
                to_come.erase(left);
        }
        const std::string base = typed ? std::string(text_of(i)) : "Column" + std::to_string(i + 1);
        const std::string key = folded_case(base);
        std::string name = base;
        if (typed ? given.count(key) != 0 : taken(key)) {
            int& suffix = next_suffix.try_emplace(key, 2).first->second;
            while (taken(key + std::to_string(suffix)))
                ++suffix;
            name = base + std::to_string(suffix);
            ++suffix;
        }
        given.insert(folded_case(name));
        m_columns[i].name = std::move(name);
    }
    rebuild_column_map__();
}

void tabledef_t::insert_rows__(int, int count)
{
    range_t grown = m_range;
    grown.last.row += count;
    reshape_(grown, m_attr.totalsRowCount);
}

void tabledef_t::delete_rows__(int first, int last)
{
    range_t shrunk = m_range;
    shrunk.last.row -= line_count(first, last);
    // The totals row goes with its sheet row; the data rows above it stay data, none of them
    // becomes the totals row.
    const bool totals_gone = std::max(first, last) > last_data_position_();
    reshape_(shrunk, totals_gone ? 0 : m_attr.totalsRowCount);
}

void tabledef_t::insert_columns__(int position, int count)
{
    if (count < 1)
        return;
    column_change_t change;
    for (int k = 0; k < count; ++k) {
        tabledef_column_t column;
        column.id = next_column_id_();
        column.name = auto_column_name__();
        const std::size_t at = std::min(static_cast<std::size_t>(position + k), m_columns.size());
        m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(at), std::move(column));
        change.added.push_back(at);
    }
    rebuild_column_map__();
    range_t grown = m_range;
    grown.last.col += count;
    reshape_(grown, m_attr.totalsRowCount,
             [position, count](int64_t index) { return std::optional(index >= position ? index + count : index); });
    report_column_change_(change);
}

void tabledef_t::delete_columns__(int first, int last)
{
    const int count = line_count(first, last);
    const auto from = static_cast<std::size_t>(std::min(first, last == 0 ? first : last));
    const std::size_t begin = std::min(from, m_columns.size());
    const std::size_t end = std::min(begin + static_cast<std::size_t>(count), m_columns.size());
    remember_column_ids_();
    column_change_t change;
    change.removed.assign(m_columns.begin() + static_cast<std::ptrdiff_t>(begin),
                          m_columns.begin() + static_cast<std::ptrdiff_t>(end));
    m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(begin),
                    m_columns.begin() + static_cast<std::ptrdiff_t>(end));
    rebuild_column_map__();
    range_t shrunk = m_range;
    shrunk.last.col -= count;
    const auto gone_first = static_cast<int64_t>(begin);
    reshape_(shrunk, m_attr.totalsRowCount, [gone_first, count](int64_t index) -> std::optional<int64_t> {
        if (index < gone_first)
            return index;
        if (index < gone_first + count)
            return std::nullopt;
        return index - count;
    });
    report_column_change_(change);
}

} // namespace xq::mta
