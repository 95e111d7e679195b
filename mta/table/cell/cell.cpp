/*
 * Builds a cell_t snapshot either by reading the table's column store or from a sheet reader's
 * record, then answers questions about its value. The reading path maps each block type of the
 * column's value store to a value type and a role, turning doubles that joined_int accepts and
 * whole packed decimals into int32. Text is kept as an index into the table's shared string pool.
 * The accessors for text, rich text, formula text and errors read back through that index or
 * through the held value.
 */
#include "mta/table/cell/cell.h"

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "mta/table/cell/column.h"
#include "mta/table/cell/error_value.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

using traits = cell_value_store_traits;

} // namespace

// Starts from the default style id and no value; get_cell__ then fills in what the column holds.
cell_t::cell_t(const Table& table, int32_t row, int32_t col)
    : m_table(table), m_row(row), m_col(col), m_style_id(static_cast<uint16_t>(Limits::get().default_style_id))
{
    get_cell__();
}

cell_t::cell_t(const Table& table, const cell_raw_t& raw)
    : m_table(table), m_row(raw.row), m_col(raw.col), m_style_id(static_cast<uint16_t>(raw.style_id)),
      m_value(raw.value), m_type(raw.type)
{
    // Only text needs more work: the reader gives the pool index as the int32 value, which stays
    // the value while m_sst_index is taken from it and the pool decides between text and rich
    // text.
    if (m_type != cell_value_type::text)
        return;
    m_sst_index = std::get<int32_t>(raw.value.value());
    m_role = cell_role_enum::text;
    if (Table::m_shared_strings.is_richtext(m_sst_index))
        m_type = cell_value_type::rich_text;
}

void cell_t::get_cell__()
{
    if (!m_table.valid_coord(m_row, m_col))
        throw mta_error("Fatal error: Illegal cell coordinates.");
    const Column* column = m_table.columns().get_column(m_col);
    // With no column object the cell stays empty and keeps the default style id.
    if (!column)
        return;
    m_style_id = column->get_style_id(m_row);
    // data_block gives the block that holds the row together with the row's offset inside that
    // block.
    const auto pos = column->data_block(m_row);
    if (pos.first->type == traits::empty_block)
        return;
    const auto& block = *pos.first->data;
    switch (pos.first->type) {
    case traits::boolean_block:
        // Booleans are read through the store by position m_row - 1 rather than by the block
        // offset.
        m_value = column->cells().get<bool>(static_cast<std::size_t>(m_row - 1));
        m_type = cell_value_type::boolean;
        m_role = cell_role_enum::boolean;
        break;
    case traits::int32_block:
        m_value = mdds::mtv::int32_element_block::at(block, pos.second);
        m_type = cell_value_type::int32;
        m_role = cell_role_enum::number;
        break;
    case traits::int64_block:
        m_value = mdds::mtv::int64_element_block::at(block, pos.second);
        m_type = cell_value_type::int64;
        m_role = cell_role_enum::number;
        break;
    case traits::double_block: {
        const double stored = mdds::mtv::double_element_block::at(block, pos.second);
        // A double that joined_int turns into an int32 is reported as an int32 value; any other
        // stays a number.
        const std::optional<int32_t> whole = joined_int(stored);
        m_value = whole ? cell_value_t(*whole) : cell_value_t(stored);
        m_type = whole ? cell_value_type::int32 : cell_value_type::number;
        m_role = cell_role_enum::number;
        break;
    }
    case traits::decimal_block: {
        const packed_decimal packed = mdds::mtv::uint32_element_block::at(block, pos.second);
        // A whole packed decimal becomes its mantissa as int32; any other becomes its value as a
        // double.
        const bool whole = packed_is_whole(packed);
        m_value = whole ? cell_value_t(packed_mantissa(packed)) : cell_value_t(packed_value(packed));
        m_type = whole ? cell_value_type::int32 : cell_value_type::number;
        m_role = cell_role_enum::number;
        break;
    }
    case traits::string_block:
        // The index is kept so get_text and get_rich_text can read the pool again later.
        m_sst_index = traits::string_element_block::at(block, pos.second).index;
        m_value = Table::m_shared_strings.get_string(m_sst_index);
        m_type = Table::m_shared_strings.is_richtext(m_sst_index) ? cell_value_type::rich_text : cell_value_type::text;
        m_role = cell_role_enum::text;
        break;
    case traits::formula_block: {
        const formula::formula_cell* formula = traits::formula_element_block::at(block, pos.second);
        m_value = formula;
        m_type = cell_value_type::formula;
        // A formula's role comes from the formula cell itself, not from the block type.
        m_role = formula->get_formula_role();
        break;
    }
    case traits::error_block:
        // The stored integer is mapped back to the error enumeration.
        m_value = get_error_value_enum_value(static_cast<int>(traits::error_element_block::at(block, pos.second)));
        m_type = cell_value_type::error;
        m_role = cell_role_enum::error;
        break;
    // Block types not listed leave the cell without a value; the style id read above stays.
    default:
        break;
    }
}

bool cell_t::get_num_value(double* value) const
{
    // Only the number role qualifies, so once get_cell_role has turned it into datetime this
    // answers false; int32, int64 and double values are all widened to double.
    if (m_role != cell_role_enum::number || !m_value)
        return false;
    double number = 0;
    switch (m_type) {
    case cell_value_type::int32:
        number = std::get<int32_t>(*m_value);
        break;
    case cell_value_type::int64:
        number = static_cast<double>(std::get<int64_t>(*m_value));
        break;
    case cell_value_type::number:
        number = std::get<double>(*m_value);
        break;
    default:
        return false;
    }
    // A null pointer only asks whether there is a number; the answer is still true.
    if (value)
        *value = number;
    return true;
}

style_settings_t cell_t::get_style() const
{
    const style_manager_t* styles = m_table.get_style_manager();
    return styles ? styles->get_style_by_id(m_style_id) : style_settings_t();
}

std::string_view cell_t::get_text() const
{
    // -1 marks a cell without pooled text.
    return m_sst_index < 0 ? std::string_view() : Table::m_shared_strings.get_string(m_sst_index);
}

const rich_text* cell_t::get_rich_text() const
{
    return m_sst_index < 0 ? nullptr : Table::m_shared_strings.get_rich_text(m_sst_index);
}

std::string_view cell_t::get_formula_expr() const
{
    if (m_type != cell_value_type::formula || !m_value)
        return {};
    return std::get<const formula::formula_cell*>(*m_value)->get_expr();
}

std::optional<error_value_enum> cell_t::get_error() const
{
    if (m_type != cell_value_type::error || !m_value)
        return std::nullopt;
    return std::get<error_value_enum>(*m_value);
}

cell_role_enum cell_t::get_cell_role() const
{
    // Only a number can become a date-time; the result is stored in the mutable role, so later
    // calls return datetime without asking the style manager again.
    if (m_role != cell_role_enum::number)
        return m_role;
    const style_manager_t* styles = m_table.get_style_manager();
    double number = 0;
    // The decision uses both the format code of the cell's style and the number itself.
    if (styles && get_num_value(&number)
        && styles->is_datetime_format(styles->get_style_numfmt_code(m_style_id), number))
        m_role = cell_role_enum::datetime;
    return m_role;
}

std::string_view cell_t::get_error_string(error_value_enum value)
{
    const std::string_view text = error_value_text(value);
    // An empty text means the value lies outside the enumeration.
    if (text.empty())
        throw mta_error("haha, An error occurred within the program.");
    return text;
}

} // namespace xq::mta
