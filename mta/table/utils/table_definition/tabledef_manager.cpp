#include "mta/table/utils/table_definition/tabledef_manager.h"

#include <algorithm>

#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/merge_cells.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/range_box.h"

namespace xq::mta {

std::atomic<int32_t> tabledef_manager_t::m_next_id{0};

namespace {

constexpr const char* move_message = "The operation would move cells in a table.";

bool refuse(const char* message)
{
    runtime_message::get().add_msg(message);
    return false;
}

} // namespace

tabledef_manager_t::tabledef_manager_t(Table& table) : m_table(table) {}

tabledef_manager_t::~tabledef_manager_t() = default;

int32_t tabledef_manager_t::generate_id__()
{
    return ++m_next_id;
}

tabledef_t* tabledef_manager_t::add_tabledef(tabledef_type_enum type, std::string_view name, const range_t& range)
{
    if (type != tabledef_type_enum::worksheet)
        return refuse("This table type is not supported."), nullptr;
    if (name.empty())
        return refuse("Table name cannot be empty."), nullptr;
    if (get_tabledef(name))
        return refuse("Table name already exists."), nullptr;
    if (check_if_intersect__(range))
        return refuse("The range intersects with other ranges."), nullptr;
    if (!m_table.get_merge_cell_manager().can_unmerge(range))
        return refuse("The range of the table includes a partial area of merged cells."), nullptr;
    range_t placed = range;
    placed.first.table_id = placed.last.table_id = m_table.get_id();
    auto& entry = m_tables.emplace_back(std::string(name),
                                        std::make_unique<tabledef_t>(type, name, placed, generate_id__()));
    m_table.get_merge_cell_manager().unmerge(range);
    return entry.second.get();
}

void tabledef_manager_t::delete_tabledef(std::string_view name)
{
    std::erase_if(m_tables, [&](const entry_t& e) { return e.first == name; });
}

tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name)
{
    return const_cast<tabledef_t*>(std::as_const(*this).get_tabledef(name));
}

const tabledef_t* tabledef_manager_t::get_tabledef(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    auto it = std::ranges::find_if(m_tables, [&](const entry_t& e) { return e.first == name; });
    return it == m_tables.end() ? nullptr : it->second.get();
}

std::vector<std::pair<std::string_view, tabledef_t*>> tabledef_manager_t::tabledef() const
{
    std::vector<std::pair<std::string_view, tabledef_t*>> out;
    for (const entry_t& e : m_tables)
        out.emplace_back(e.first, e.second.get());
    return out;
}

bool tabledef_manager_t::check_if_intersect__(const range_t& range) const
{
    const range_box box(range);
    return std::ranges::any_of(m_tables, [&](const entry_t& e) { return range_box(e.second->get_range()).overlaps(box); });
}

bool tabledef_manager_t::area_keeps_tables_(const range_box& area, bool rows_edited) const
{
    for (const entry_t& e : m_tables)
        if (!table_moves_whole_(range_box(e.second->get_range()), area, rows_edited))
            return refuse(move_message);
    return true;
}

bool tabledef_manager_t::table_moves_whole_(const range_box& t, const range_box& area, bool rows_edited)
{
    if (!t.overlaps(area))
        return true;
    return rows_edited ? (t.first_col >= area.first_col && t.last_col <= area.last_col)
                       : (t.first_row >= area.first_row && t.last_row <= area.last_row);
}

bool tabledef_manager_t::test_insert_row(int first_col, int last_col, int row, int) const
{
    const int last_row = Limits::get().first_row + m_table.row_count() - 1;
    return area_keeps_tables_(range_box(row, first_col, last_row, last_col), true);
}

bool tabledef_manager_t::test_delete_row(int first_col, int last_col, int first_row, int last_row) const
{
    const range_box deleted(first_row, first_col, last_row, last_col);
    const int table_last = Limits::get().first_row + m_table.row_count() - 1;
    const range_box area(deleted.first_row, deleted.first_col, table_last, deleted.last_col);
    for (const entry_t& e : m_tables) {
        const range_box t(e.second->get_range());
        if (!table_moves_whole_(t, area, true))
            return refuse(move_message);
        if (!t.overlaps(area))
            continue;
        if (deleted.first_row == t.first_row + 1 && deleted.last_row >= t.last_row)
            return refuse("The operation would delete all cells in a table.");
        if (deleted.last_row >= t.first_row && deleted.first_row <= t.first_row && deleted.last_row < t.last_row)
            return refuse("The operation would delete table header.");
    }
    return true;
}

bool tabledef_manager_t::test_insert_col(int first_row, int last_row, int col, int) const
{
    const int last_col = Limits::get().first_col + m_table.col_count() - 1;
    return area_keeps_tables_(range_box(first_row, col, last_row, last_col), false);
}

bool tabledef_manager_t::test_delete_col(int first_row, int last_row, int first_col, int last_col) const
{
    const int table_last = Limits::get().first_col + m_table.col_count() - 1;
    return area_keeps_tables_(range_box(first_row, std::min(first_col, last_col), last_row, table_last), false);
}

} // namespace xq::mta
