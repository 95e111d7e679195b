#include "mta/table/table/table_row_cursor.h"

#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/table/column_container.h"

namespace xq::mta {

struct table_row_cursor::column_walk {
    const Column* column = nullptr;
    cell_store_type::const_iterator block;

    // The block holding the index: rising indexes step forward, a lower one searches.
    const cell_store_type::const_iterator& block_at(std::size_t index)
    {
        if (index < block->position)
            block = column->cells().position(index).first;
        while (index >= block->position + block->size)
            ++block;
        return block;
    }
};

namespace {

using traits = cell_value_store_traits;

cell_value_view value_in(const cell_store_type::const_iterator& block, std::size_t offset)
{
    if (block->type == traits::empty_block)
        return std::monostate{};
    const auto& data = *block->data;
    switch (block->type) {
    case traits::boolean_block:
        // Booleans are packed bits: at() would hand back a reference to a temporary.
        return mdds::mtv::boolean_element_block::get_value(data, offset);
    case traits::int32_block:
        return mdds::mtv::int32_element_block::at(data, offset);
    case traits::int64_block:
        return mdds::mtv::int64_element_block::at(data, offset);
    case traits::double_block: {
        const double stored = mdds::mtv::double_element_block::at(data, offset);
        if (const std::optional<int32_t> whole = joined_int(stored))
            return *whole;
        return stored;
    }
    case traits::decimal_block: {
        const packed_decimal packed = mdds::mtv::uint32_element_block::at(data, offset);
        if (packed_is_whole(packed))
            return packed_mantissa(packed);
        return packed_value(packed);
    }
    case traits::string_block:
        return pooled_text{traits::string_element_block::at(data, offset).index};
    case traits::error_block:
        return traits::error_element_block::at(data, offset);
    case traits::formula_block:
        return static_cast<const formula::formula_cell*>(traits::formula_element_block::at(data, offset));
    default:
        return std::monostate{};
    }
}

} // namespace

table_row_cursor::table_row_cursor(const column_container& columns) : m_walks(columns.size())
{
    for (std::size_t at = 0; at < m_walks.size(); ++at) {
        column_walk& walk = m_walks[at];
        walk.column = columns.get_column(static_cast<int64_t>(at + 1));
        if (walk.column)
            walk.block = walk.column->cells().begin();
    }
}

table_row_cursor::~table_row_cursor() = default;

void table_row_cursor::seek(int32_t row)
{
    m_index = static_cast<std::size_t>(row - 1);
    m_next_col = 0;
}

bool table_row_cursor::next(row_cell& cell)
{
    const auto default_style = static_cast<uint16_t>(Limits::get().default_style_id);
    while (m_next_col < m_walks.size()) {
        column_walk& walk = m_walks[m_next_col++];
        if (!walk.column || m_index >= walk.column->size())
            continue;
        const auto& block = walk.block_at(m_index);
        const auto style_id = static_cast<uint16_t>(walk.column->styles().get_style_id(static_cast<int>(m_index)));
        if (block->type == traits::empty_block && style_id == default_style)
            continue;
        cell.col = static_cast<int32_t>(m_next_col);
        cell.value = value_in(block, m_index - block->position);
        cell.style_id = style_id;
        return true;
    }
    return false;
}

} // namespace xq::mta
