#include "mta/table/table/table.h"

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "mta/formula/formula_model_context.h"
#include "mta/formula/table_formula_model.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"

namespace xq::mta {

shared_strings_t Table::m_shared_strings;

Table::Table(const Rect<int64_t>& rect, int32_t rows, int32_t cols)
    : m_rows(rows),
      m_cols(cols),
      m_rect(rect),
      m_style_manager(std::make_unique<style_manager_t>()),
      m_context(std::make_unique<formula::formula_model_context>(*this)),
      m_formula_model(std::make_unique<formula::table_formula_model>(*m_context)),
      m_columns(*this, Limits::get().last_row - Limits::get().first_row + 1, 1)
{
}

// The columns go first: their formula cells refer to the context.
Table::~Table() = default;

bool Table::get_table_id(int32_t& id, std::string_view, std::string_view, std::string_view file) const
{
    if (!file.empty())
        return false;
    id = m_id;
    return true;
}

style_manager_t* Table::get_style_manager()
{
    return m_style_manager ? m_style_manager.get() : m_shared_style_manager;
}

const style_manager_t* Table::get_style_manager() const
{
    return m_style_manager ? m_style_manager.get() : m_shared_style_manager;
}

bool Table::valid_row(int64_t row) const
{
    const int64_t first = Limits::get().first_row;
    return row >= first && row < first + m_rows;
}

bool Table::valid_col(int64_t col) const
{
    const int64_t first = Limits::get().first_col;
    return col >= first && col < first + m_cols;
}

Column& Table::create_column_if_not_exists(int32_t col)
{
    std::lock_guard lock(m_mutex);
    if (!Limits::get().valid_col(col))
        throw mta_error("fatal error: column out of range.");
    if (m_columns.size() < static_cast<std::size_t>(col))
        m_columns.resize(static_cast<unsigned long>(col));
    return *m_columns.get_column(col);
}

} // namespace xq::mta
