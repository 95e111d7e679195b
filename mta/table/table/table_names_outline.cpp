#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"
#include "mta/formula/future_functions.h"
#include "mta/formula/parser/reference_rewriter.h"
#include "mta/formula/parser/token_resolver.h"
#include "mta/table/defined_names.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/table.h"
#include "mta/table/utils/segment_rewrite.h"

namespace xq::mta {

namespace {

// A cell or range reference that names no sheet: a defined name would not know where it points.
// A 3-D reference is bound to no sheet either, its cells lying on every sheet of its span, nor is
// one into an external workbook, which carries that workbook and its sheet.
bool lacks_sheet(const formula::token_t& token)
{
    if (formula::is_span_reference(token) || token.texts[0])
        return false;
    if (const auto* ref = std::get_if<ref_t>(&token.value))
        return ref->table_id == 0;
    if (const auto* range = std::get_if<range_t>(&token.value))
        return range->first.table_id == 0;
    return false;
}

// A structured reference without a table name: only a cell of a table gives it one.
bool names_no_table(const formula::token_t& token)
{
    const auto* ref = std::get_if<tabledef_ref>(&token.value);
    return ref && ref->table_name.empty();
}

} // namespace

bool Table::set_defined_name(const defined_name_key& key, std::string_view expression)
{
    defined_name_manager* names = get_defined_name_manager();
    if (!names)
        return false;
    if (const std::string problem = name_problem(key.name, "A defined name"); !problem.empty())
        return refuse(problem);
    if (names->has(key))
        return refuse("Duplicate defined name.");
    if (trim_blanks(expression).empty())
        return refuse("Defined name parsing error.");
    // Kept without the file format's prefix before newer functions, which the writer adds.
    std::string text = formula::strip_future_prefixes(expression);
    std::optional<std::vector<formula::token_t>> tokens = m_formula_model->parse_or_refuse(m_cursor, text);
    if (!tokens)
        return false;
    // Kept as files write it: sheet names a reader would misread quoted, spans in sheet order.
    if (std::optional<std::string> written = formula::with_sheet_names_written(*m_context, m_id, text)) {
        text = std::move(*written);
        tokens = m_formula_model->parse_formula_expr(m_cursor, text, false);
    }
    if (std::ranges::any_of(*tokens, lacks_sheet))
        return refuse("Please add the sheet name and '!' before the cell and range references.");
    if (std::ranges::any_of(*tokens, names_no_table))
        return refuse(std::string(unnamed_table_outside));
    return names->add(key, text, std::move(*tokens)) != nullptr;
}

bool Table::set_defined_name_(std::string_view name, std::string_view expression, const defined_name_prop& prop,
                              int32_t local_sheet_id)
{
    defined_name_manager* names = get_defined_name_manager();
    return names && names->add({name, local_sheet_id}, prop, expression, {});
}

bool Table::delete_defined_name(const defined_name_key& key)
{
    defined_name_manager* names = get_defined_name_manager();
    return names && names->remove(key);
}

uint64_t Table::get_defined_name_num() const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names ? names->size() : 0;
}

std::string_view Table::get_defined_name(uint64_t index) const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names ? names->get_name(index) : std::string_view();
}

std::string_view Table::get_defined_name_expr(uint64_t index) const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names ? names->get_expr(index) : std::string_view();
}

std::string_view Table::get_defined_name_expr(const defined_name_key& key) const
{
    const defined_name_manager* names = get_defined_name_manager();
    return names ? names->get_expr(key) : std::string_view();
}

int32_t Table::row_outline_level(int32_t row) const
{
    bool collapsed = false;
    return m_row_outline.get_level(row, collapsed);
}

int32_t Table::col_outline_level(int32_t col) const
{
    bool collapsed = false;
    return m_col_outline.get_level(col, collapsed);
}

bool Table::row_collapsed(int32_t row) const
{
    return m_row_outline.collapsed(row);
}

bool Table::col_collapsed(int32_t col) const
{
    return m_col_outline.collapsed(col);
}

void Table::set_row_collapsed(int32_t row)
{
    m_row_outline.set_collapsed(row, true);
}

void Table::set_col_collapsed(int32_t col)
{
    m_col_outline.set_collapsed(col, true);
}

void Table::set_row_expand(int32_t row)
{
    m_row_outline.set_collapsed(row, false);
}

void Table::set_col_expand(int32_t col)
{
    m_col_outline.set_collapsed(col, false);
}

namespace {

// Sets a flag on every line of first..last.
template <class Attr>
void set_flag_over(segment_array<int, Attr>& attrs, int first, int last, uint32_t flag)
{
    rewrite_runs(attrs, first, last, [flag](Attr attr) {
        attr.set(flag, true);
        return attr;
    });
}

// The summary line of a collapsed group first..last, marked collapsed where the sheet has one.
void mark_summary(table_outline& outline, int first, int last, bool after)
{
    const int line = after ? last + 1 : first - 1;
    if (line >= outline.levels().min_key() && line <= outline.levels().max_key())
        outline.set_collapsed(line, true);
}

} // namespace

bool Table::group_rows(int32_t first, int32_t last, bool collapse)
{
    if (last < first)
        std::swap(first, last);
    if (!valid_row(first) || !valid_row(last) || !m_row_outline.group(first, last))
        return false;
    if (collapse) {
        set_flag_over(m_row_attrs, first, last, detail::row_attr_t::hidden);
        mark_summary(m_row_outline, first, last, m_outline_flags.summaryBelow);
    }
    return true;
}

bool Table::group_cols(int32_t first, int32_t last, bool collapse)
{
    if (last < first)
        std::swap(first, last);
    if (!valid_col(first) || !valid_col(last) || !m_col_outline.group(first, last))
        return false;
    if (collapse) {
        set_flag_over(m_col_attrs, first, last, detail::col_attr_t::hidden);
        mark_summary(m_col_outline, first, last, m_outline_flags.summaryRight);
    }
    return true;
}

void Table::set_row_outline_level_(int32_t first, int32_t last, int32_t level)
{
    if (level < 0 || level > table_outline::max_outline_level) {
        runtime_message::get().add_msg("Illegal outline level.");
        return;
    }
    m_row_outline.set_level__(first, last, level);
}

void Table::set_column_outline_level_(int32_t first, int32_t last, int32_t level)
{
    // A negative level would be stored as a collapsed one.
    if (level < 0 || level > table_outline::max_outline_level) {
        runtime_message::get().add_msg("Illegal outline level.");
        return;
    }
    m_col_outline.set_level__(first, last, level);
}

bool Table::set_hyperlink_(const range_t& range, std::string_view target, bool external)
{
    may_refer_();
    return m_hyperlinks.add_link__(range, target, false, external);
}

} // namespace xq::mta
