/*
 * Keeps one column's cells in three parallel stores: typed values in the block vector m_cells,
 * 16-bit style ids in m_styles, and phonetic flags in m_phonetic, each indexed 0-based, so every
 * 1-based row is turned into row - 1 first. Row edits change the values before the styles and
 * flags, so a call the block vector refuses leaves all three as they were. Afterwards the formula
 * cells at or below the edit get their stored rows renumbered. Style changes go through the
 * table's style manager, which turns settings into an id; settings it refuses leave the style ids
 * untouched. Numbers pick the block of a neighbour where they can.
 */
#include "mta/table/cell/column.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "mta/table/cell/rich_text.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/line_count.h"

namespace xq::mta {

namespace {

using traits = cell_value_store_traits;

// The id counted as no style. It is read from the limits on each call and narrowed to 16 bits.
unsigned short default_id()
{
    return static_cast<unsigned short>(Limits::get().default_style_id);
}

// The 0-based index of a block's last cell: a block at position 4 of size 3 ends at 6.
std::size_t block_end(const cell_store_type::const_iterator& block)
{
    return block->position + block->size - 1;
}

// Copies the elements offset..offset+len-1 of a block of type Block into dest from pos on.
template <typename Block>
void copy_elements(const mdds::mtv::base_element_block& block, std::size_t offset, std::size_t len,
                   cell_store_type& dest, std::size_t pos)
{
    // Offsets the block's own storage iterator, so dest.set overwrites len cells from pos with
    // values of this block's type.
    auto first = Block::begin(block) + static_cast<std::ptrdiff_t>(offset);
    dest.set(pos, first, first + static_cast<std::ptrdiff_t>(len));
}

// The block library leaks the blocks it has already cloned when it meets the formula block,
// so a column holding formula cells is refused, with the library's own error, before copying.
const cell_store_type& copyable(const cell_store_type& cells)
{
    // The counter is nonzero exactly when some formula block is held, so the check throws before
    // any block is cloned.
    if (cells.event_handler().any())
        throw mdds::mtv::element_block_error("attempted to clone a noncopyable element block.");
    return cells;
}

} // namespace

// A negative row count gives a block vector of no rows. Otherwise the cells start as a single
// empty block.
Column::Column(Table& table, int rows) : m_cells(static_cast<std::size_t>(std::max(rows, 0))), m_table(&table), m_styles(rows)
{
}

// copyable throws for a column with formula cells, so no half-built copy is left.
Column::Column(const Column& other)
    : m_cells(copyable(other.m_cells)), m_table(other.m_table), m_styles(other.m_styles), m_phonetic(other.m_phonetic)
{
}

Column::Column(Column&& other) noexcept = default;

Column& Column::operator=(const Column& other)
{
    // Copy the cells first: a column holding formula cells refuses to be copied, and then
    // this column must stay as it was, styles included.
    cell_store_type cells(copyable(other.m_cells));
    m_styles = other.m_styles;
    m_phonetic = other.m_phonetic;
    // The swap puts the old cells into the local, which frees them on return; m_table is left
    // alone.
    m_cells.swap(cells);
    return *this;
}

Column& Column::operator=(Column&& other) noexcept
{
    // other takes this column's old cells and frees them when it dies. The table pointer stays
    // with each column.
    m_cells.swap(other.m_cells);
    m_styles = std::move(other.m_styles);
    m_phonetic = std::move(other.m_phonetic);
    return *this;
}

Column::~Column() = default;

bool Column::is_empty() const
{
    // Empty only when a single run of the default style covers the column and the values are one
    // empty block.
    return is_style_empty() && is_value_empty();
}

bool Column::is_empty(int index) const
{
    // Takes a 0-based index for both the value and the style lookup.
    return is_value_empty(index) && m_styles.get_style_id(index) == default_id();
}

bool Column::is_value_empty() const
{
    // Adjacent empty cells form a single block, so one empty block means no value at all. A column
    // of no rows has no block and reads as not empty here.
    return m_cells.block_size() == 1 && m_cells.begin()->type == traits::empty_block;
}

bool Column::is_value_empty(int index) const
{
    return m_cells.is_empty(static_cast<std::size_t>(index));
}

bool Column::is_style_empty() const
{
    // A single run of the default id means no row was ever given another style.
    return m_styles.size() == 1 && m_styles.elements().front().value == default_id();
}

bool Column::is_style_empty(int index) const
{
    return m_styles.get_style_id(index) == default_id();
}

bool Column::has_style(int index1, int index2) const
{
    if (index2 < index1)
        std::swap(index1, index2);
    // Both 0-based indexes are clipped to the keys the style array holds. With runs starting at 0
    // (default) and 5 (id 7), has_style(2, 4) starts from the run search finds for 2 and stops
    // before the run at 5, so it returns false.
    const int lo = std::max(index1, m_styles.min_key());
    const int hi = std::min(index2, m_styles.max_key());
    if (lo > hi)
        return false;
    const auto& runs = m_styles.elements();
    for (auto at = static_cast<std::size_t>(m_styles.search(lo)); at < runs.size() && runs[at].start <= hi; ++at)
        if (runs[at].value != default_id())
            return true;
    return false;
}

bool Column::has_data(int first_row, int last_row) const
{
    if (m_cells.empty())
        return false;
    // has_style takes 0-based indexes and has_value takes 1-based rows, hence only the first gets
    // the minus one.
    return has_style(first_row - 1, last_row - 1) || has_value(first_row, last_row);
}

bool Column::has_value(int first_row, int last_row) const
{
    if (m_cells.empty())
        return false;
    const auto pos = m_cells.position(static_cast<std::size_t>(first_row - 1));
    if (pos.first->type != traits::empty_block)
        return true;
    // An empty block is followed by a block of values, unless it is the last one.
    const int64_t last_index = int64_t(last_row) - 1;
    // With an empty block over indexes 0..9, last_row 15 gives last_index 14 > 9. Any next block
    // then holds values, so the answer is true.
    return last_index > int64_t(block_end(pos.first)) && std::next(pos.first) != m_cells.end();
}

int Column::get_element_type(int index) const
{
    return m_cells.get_type(static_cast<std::size_t>(index));
}

int Column::get_cell_role(int row) const
{
    const auto index = static_cast<std::size_t>(row - 1);
    // get_element_type takes the 0-based index. Error and empty cells both fall to 0.
    switch (get_element_type(row - 1)) {
    case traits::int32_block:
        return 1;
    case traits::int64_block:
        return 2;
    case traits::double_block:
        // An integer stored beside doubles is still an integer: a double holding join_int(5) gives
        // role 1.
        return joined_int(m_cells.get<double>(index)) ? 1 : 3;
    case traits::decimal_block:
        // A packed decimal with k = 0 is a whole number, so it reads as an integer too.
        return packed_is_whole(m_cells.get<packed_decimal>(index)) ? 1 : 3;
    case traits::string_block:
        return 4;
    case traits::boolean_block:
        return 6;
    case traits::formula_block:
        return 8;
    default:
        return 0;
    }
}

cell_store_type::const_position_type Column::data_block(int row) const
{
    // Gives the block holding the row and the row's offset inside that block.
    return m_cells.position(static_cast<std::size_t>(row - 1));
}

cell_store_type::position_type Column::data_block(int row)
{
    return m_cells.position(static_cast<std::size_t>(row - 1));
}

formula::formula_cell* Column::get_formula_cell(int row) const
{
    // Rows past the limits or the column's length return null before position is asked for them.
    if (!Limits::get().valid_row(row) || static_cast<std::size_t>(row) > m_cells.size())
        return nullptr;
    const auto pos = data_block(row);
    if (pos.first->type != traits::formula_block)
        return nullptr;
    return traits::formula_element_block::at(*pos.first->data, pos.second);
}

std::optional<std::pair<int, int>> Column::value_rows() const
{
    if (m_cells.empty() || is_value_empty())
        return std::nullopt;
    const auto first = m_cells.begin();
    const auto last = std::prev(m_cells.end());
    // End runs of empty cells are single blocks, so their sizes are the gaps. For size 100 with 4
    // empty rows above and 90 below, the result is (5, 10).
    const int above = first->type == traits::empty_block ? static_cast<int>(first->size) : 0;
    const int below = last->type == traits::empty_block ? static_cast<int>(last->size) : 0;
    return std::pair{above + 1, static_cast<int>(m_cells.size()) - below};
}

std::optional<int> Column::first_data_row() const
{
    if (m_cells.empty())
        return std::nullopt;
    const std::optional<int> styled = m_styles.first_data_row();
    if (is_value_empty())
        return styled;
    const auto first = m_cells.begin();
    // The value part is the 0-based index of the first value: a leading empty block of 4 gives 4,
    // which is then compared with the styles' first row.
    const int value_index = first->type == traits::empty_block ? static_cast<int>(first->size) : 0;
    return styled ? std::min(*styled, value_index) : value_index;
}

std::optional<int> Column::last_data_row() const
{
    if (m_cells.empty())
        return std::nullopt;
    const std::optional<int> styled = m_styles.last_data_row();
    if (is_value_empty())
        return styled;
    const auto last = std::prev(m_cells.end());
    const int last_index = static_cast<int>(m_cells.size()) - 1;
    // With size 100 and a trailing empty block of 90, the last value sits at index 99 - 90 = 9.
    const int value_index = last->type == traits::empty_block ? last_index - static_cast<int>(last->size) : last_index;
    return styled ? std::max(*styled, value_index) : value_index;
}

bool Column::test_insert_row(int row, int count) const
{
    int64_t n = 0;
    // accept_line_count turns count into n or refuses it.
    if (!accept_line_count(static_cast<uint64_t>(count), n))
        return false;
    const std::optional<int> last_used = last_data_row();
    // If nothing is used at or below the insertion index, nothing can be pushed off the bottom.
    if (!last_used || *last_used < row - 1)
        return true;
    // There must be at least n free rows below the last used one: with size 100 and last used 95,
    // inserting 4 fits (99 - 95 = 4) and 5 does not.
    return int64_t(m_cells.size()) - 1 - *last_used >= n;
}

unsigned short Column::get_style_id(int row) const
{
    return m_styles.get_style_id(row - 1);
}

style_settings_t Column::get_style(int row) const
{
    return style_manager().get_style_by_id(get_style_id(row));
}

Column::number_site Column::site_of(std::size_t index) const
{
    // Cells past either end of the column count as empty neighbours.
    return {index > 0 ? m_cells.get_type(index - 1) : traits::empty_block,
            index + 1 < m_cells.size() ? m_cells.get_type(index + 1) : traits::empty_block};
}

void Column::set_number(int row, int32_t value)
{
    const auto index = static_cast<std::size_t>(row - 1);
    const number_site site = site_of(index);
    // Beside doubles the integer goes in as a marked double, so the double block stays whole and
    // the value still reads as an integer.
    if (site.beside(traits::double_block)) {
        m_cells.set(index, join_int(value));
    } else if (site.beside(traits::decimal_block)) {
        const std::optional<packed_decimal> packed = pack_whole(value);
        // Beside packed decimals a value inside ±2^28 is packed with k = 0; a larger one falls
        // back to a marked double.
        if (packed)
            m_cells.set(index, *packed);
        else
            m_cells.set(index, join_int(value));
    } else {
        m_cells.set(index, value);
    }
}

void Column::set_double(int row, double value)
{
    const auto index = static_cast<std::size_t>(row - 1);
    // Beside doubles no packing is tried, so the block stays one. Otherwise 2.5 packs as m = 25, k
    // = 1. 3.0 refuses packing (m = 30 ends in 0), so it is stored as a double.
    const std::optional<packed_decimal> packed =
        site_of(index).beside(traits::double_block) ? std::nullopt : pack_fraction(value);
    if (packed)
        m_cells.set(index, *packed);
    else
        m_cells.set(index, value);
}

void Column::set_string(int row, std::string_view text)
{
    // An empty text is not stored: the cell is cleared, and its phonetic flag with it.
    if (text.empty()) {
        clear_range_value(row, row);
        return;
    }
    // A leading space asks the pool to keep the whitespace; the cell then holds only the pool
    // index.
    const xml_space_enum space = text.front() == ' ' ? xml_space_enum::preserve : xml_space_enum::default_;
    const int32_t index = Table::m_shared_strings.add(space, text);
    m_cells.set(static_cast<std::size_t>(row - 1), mtv_string_type{index});
}

void Column::set_rich_string(int row, rich_text& text)
{
    // The pool takes the runs of the rich text; the cell gets the same kind of index as plain
    // text.
    const int32_t index = Table::m_shared_strings.add_rich_text(text);
    m_cells.set(static_cast<std::size_t>(row - 1), mtv_string_type{index});
}

void Column::set_datetime(int row, double serial)
{
    // The serial goes through set_double, so it may be packed, before format 14 replaces any
    // format the cell had.
    set_double(row, serial);
    give_date_format_(row, true);
}

void Column::set_date_format_if_general(int row)
{
    give_date_format_(row, false);
}

void Column::give_date_format_(int row, bool over_any)
{
    style_settings_t settings = style_manager().get_style_by_id(get_style_id(row));
    // Format id 0 is General; without over_any, any other format stays.
    if (!over_any && settings.get_numfmt_id() != 0)
        return;
    settings.set_numfmt_id(14);
    // If the manager refuses the new settings, the style id is left as it was.
    set_style_if(row, row, style_id_of(settings));
}

void Column::clear_range_value(int first_row, int last_row)
{
    // Clears phonetic flags with the values; style ids stay.
    m_cells.set_empty(static_cast<std::size_t>(first_row - 1), static_cast<std::size_t>(last_row - 1));
    m_phonetic.clear(first_row - 1, last_row - 1);
}

void Column::set_style_id(int first_row, int last_row, unsigned short id)
{
    m_styles.set_style_id(first_row - 1, last_row - 1, id);
}

void Column::set_style_id(int row, unsigned short id)
{
    set_style_id(row, row, id);
}

void Column::clear_range_style(int first_row, int last_row)
{
    set_style_id(first_row, last_row, default_id());
}

void Column::apply_style(int first_row, int last_row, const style_settings_t& settings)
{
    if (last_row < first_row)
        std::swap(first_row, last_row);
    // When bit 0x8 of the apply mask is clear, the whole range gets one id. When it is set, rows
    // 3..7 give inner rows 4..6 the inner settings and merge edge settings into rows 3 and 7.
    if (!(settings.get_apply() & 0x8)) {
        set_style_if(first_row, last_row, style_id_of(settings));
        return;
    }
    if (last_row > first_row + 1) {
        const style_settings_t inner = settings.internal_cell_on_single_col_settings();
        set_style_if(first_row + 1, last_row - 1, style_id_of(inner));
    }
    // Each merge reads the cell's current style, so for a single row the bottom edge builds on the
    // top one.
    const auto merge_into = [&](int row, const style_settings_t& edge) {
        style_settings_t cell = get_style(row);
        cell.apply_cell_settings(edge);
        set_style_if(row, row, style_id_of(cell));
    };
    merge_into(first_row, settings.top_cell_on_single_col_settings());
    merge_into(last_row, settings.bottom_cell_on_single_col_settings());
}

void Column::apply_style_to_non_default(const style_settings_t& settings)
{
    // auto makes a copy, so the loop walks the runs as they were before it sets ids.
    const auto runs = m_styles.elements();
    for (std::size_t at = 0; at < runs.size(); ++at) {
        if (runs[at].value == default_id())
            continue;
        // A run ends where the next one starts, the last one at max_key.
        const int run_end = at + 1 < runs.size() ? runs[at + 1].start - 1 : m_styles.max_key();
        style_settings_t cell = style_manager().get_style_by_id(runs[at].value);
        cell.apply_cell_settings(settings);
        if (const auto id = style_id_of(cell))
            m_styles.set_style_id(runs[at].start, run_end, *id);
    }

    // Rows with a value but no style of their own: every such row gets the same merged style.
    std::vector<std::pair<int, int>> unstyled;
    // The ranges are gathered first and written after the walk, since writing ids while the runs
    // are read would change them.
    for (auto block = m_cells.begin(); block != m_cells.end(); ++block) {
        if (block->type == traits::empty_block)
            continue;
        const int lo = static_cast<int>(block->position);
        const int hi = static_cast<int>(block_end(block));
        const auto& now = m_styles.elements();
        for (auto at = static_cast<std::size_t>(m_styles.search(lo)); at < now.size() && now[at].start <= hi; ++at) {
            const int run_end = at + 1 < now.size() ? now[at + 1].start - 1 : m_styles.max_key();
            if (now[at].value == default_id())
                unstyled.emplace_back(std::max(lo, now[at].start), std::min(hi, run_end));
        }
    }
    if (unstyled.empty())
        return;
    // Every unstyled range gets the same id, made once from the default style merged with the
    // settings.
    style_settings_t cell = style_manager().get_style_by_id(default_id());
    cell.apply_cell_settings(settings);
    const auto id = style_id_of(cell);
    if (!id)
        return;
    for (const auto& [lo, hi] : unstyled)
        m_styles.set_style_id(lo, hi, *id);
}

void Column::insert_row(int row, int count)
{
    int64_t n = 0;
    if (!accept_line_count(static_cast<uint64_t>(count), n))
        return;
    // Values first: a bad row makes the block vector refuse before the styles have moved.
    const std::size_t length = m_cells.size();
    // room is the number of rows from row to the end, e.g. 91 for row 10 in a column of 100.
    const int64_t room = int64_t(length) - (int64_t(row) - 1);
    // A row outside the column: the block vector refuses it.
    if (row < 1 || room <= 0)
        m_cells.insert_empty(static_cast<std::size_t>(row - 1), 1);
    // Row 10, count 5, length 100: the last 5 rows (95..99) are erased, then 5 empty rows go in at
    // index 9, so the length stays 100. Row 98, count 5: moved equals room 3, so indexes 97..99
    // are only emptied.
    const auto moved = static_cast<std::size_t>(std::min(n, room));
    const auto from = static_cast<std::size_t>(row - 1);
    // The rows pushed off the bottom go before the others move down: the block library, left
    // to shrink the vector, cuts a block of formula cells at the wrong place.
    if (moved == static_cast<std::size_t>(room)) {
        m_cells.set_empty(from, length - 1);
    } else {
        m_cells.erase(length - moved, length - 1);
        m_cells.insert_empty(from, moved);
    }
    m_styles.insert_row(row - 1, static_cast<unsigned long>(n), default_id());
    // At most the column's length of phonetic rows can shift.
    m_phonetic.insert(row - 1, static_cast<int>(std::min<int64_t>(n, length)), static_cast<int>(length));
    // Formula cells from the insertion point down now stand lower and must know their new rows.
    renumber_formula_rows(static_cast<std::size_t>(row - 1));
}

void Column::delete_row(int first_row, int last_row)
{
    if (last_row < first_row)
        throw std::out_of_range("Start row is larger than the end row.");
    const std::size_t length = m_cells.size();
    // Deleting rows 3..5 of 100 erases indexes 2..4, leaving 97. The resize adds 3 empty rows at
    // the bottom, restoring 100.
    m_cells.erase(static_cast<std::size_t>(first_row - 1), static_cast<std::size_t>(last_row - 1));
    m_cells.resize(length);
    m_styles.delete_row(first_row - 1, last_row - 1);
    m_phonetic.erase(first_row - 1, last_row - 1);
    // Formula cells below the deleted rows moved up, so their rows are renumbered.
    renumber_formula_rows(static_cast<std::size_t>(first_row - 1));
}

void Column::move_to(int first_index, int last_index, Column& dest)
{
    // The transfer checks its arguments before it changes anything; the styles follow it.
    m_cells.transfer(static_cast<std::size_t>(first_index), static_cast<std::size_t>(last_index), dest.m_cells,
                     static_cast<std::size_t>(first_index));
    // Style ids and phonetic flags move over the same 0-based indexes.
    m_styles.move_to(first_index, last_index, dest.m_styles);
    m_phonetic.move_to(first_index, last_index, dest.m_phonetic);
}

void Column::copy_to(int row1, int row2, Column& dest) const
{
    if (row2 < row1)
        std::swap(row1, row2);
    // Rows outside the limits copy nothing.
    if (!Limits::get().valid_row(row1) || !Limits::get().valid_row(row2))
        return;
    const auto lo = static_cast<std::size_t>(row1 - 1);
    const auto hi = static_cast<std::size_t>(row2 - 1);
    for (auto block = m_cells.position(lo).first; block != m_cells.end() && block->position <= hi; ++block) {
        const std::size_t from = std::max(lo, block->position);
        // Each block is clipped to lo..hi: a block at 10 of size 20 with lo 15, hi 40 gives from
        // 15, offset 5, len 15.
        const std::size_t len = std::min(hi, block_end(block)) - from + 1;
        const std::size_t offset = from - block->position;
        switch (block->type) {
        case traits::boolean_block:
            copy_elements<mdds::mtv::boolean_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::int32_block:
            copy_elements<mdds::mtv::int32_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::int64_block:
            copy_elements<mdds::mtv::int64_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::double_block:
            copy_elements<mdds::mtv::double_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::decimal_block:
            copy_elements<mdds::mtv::uint32_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::string_block:
            copy_elements<traits::string_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        case traits::error_block:
            copy_elements<traits::error_element_block>(*block->data, offset, len, dest.m_cells, from);
            break;
        default:
            // Empty runs keep what dest has; a formula cell has one owner and no copy.
            break;
        }
    }
}

void Column::for_each_formula_cell(const std::function<void(formula::formula_cell&)>& visit) const
{
    // A zero count of formula blocks skips the walk.
    if (!has_formula_cells())
        return;
    for (auto block = m_cells.begin(); block != m_cells.end(); ++block) {
        if (block->type != traits::formula_block)
            continue;
        auto it = traits::formula_element_block::begin(*block->data);
        for (std::size_t k = 0; k < block->size; ++k, ++it)
            visit(**it);
    }
}

void Column::renumber_formula_cells(int32_t col)
{
    if (!has_formula_cells())
        return;
    for (auto block = m_cells.begin(); block != m_cells.end(); ++block) {
        if (block->type != traits::formula_block)
            continue;
        auto it = traits::formula_element_block::begin(*block->data);
        for (std::size_t k = 0; k < block->size; ++k, ++it) {
            // Only row and column are replaced; the rest of the coordinate is kept. The row is the
            // 1-based position in the column.
            coord_t where = (*it)->coordinate();
            where.row = static_cast<int32_t>(block->position + k + 1);
            where.col = col;
            (*it)->set_coordinate(where);
        }
    }
}

void Column::renumber_formula_rows(std::size_t from_index)
{
    if (!has_formula_cells())
        return;
    for (auto block = m_cells.begin(); block != m_cells.end(); ++block) {
        // Blocks ending above from_index are skipped; inside a block, cells above it are skipped
        // one by one.
        if (block->type != traits::formula_block || block_end(block) < from_index)
            continue;
        auto it = traits::formula_element_block::begin(*block->data);
        for (std::size_t k = 0; k < block->size; ++k, ++it) {
            const std::size_t index = block->position + k;
            if (index < from_index)
                continue;
            coord_t where = (*it)->coordinate();
            where.row = static_cast<int32_t>(index + 1);
            (*it)->set_coordinate(where);
        }
    }
}

style_manager_t& Column::style_manager() const
{
    style_manager_t* manager = m_table->get_style_manager();
    // Style work without a style manager throws rather than going on.
    if (!manager)
        throw mta_error("The table has no style manager.");
    return *manager;
}

std::optional<unsigned short> Column::style_id_of(const style_settings_t& settings) const
{
    const uint16_t id = style_manager().apply_style(settings);
    // The manager's invalid id means it refused the settings.
    if (id == style_manager_t::invalid_style_id)
        return std::nullopt;
    return id;
}

void Column::set_style_if(int first_row, int last_row, std::optional<unsigned short> id)
{
    // A refused style leaves the rows' ids unchanged.
    if (id)
        set_style_id(first_row, last_row, *id);
}

} // namespace xq::mta
