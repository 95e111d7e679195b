/*
 * Helpers over model_context: a table's full extent, the context that finds a table's formula
 * cells, and the separators a reference mode accepts.
 */
#include "mta/formula/model_context.h"

#include <utility>

#include "common/include/limits.h"

namespace xq::mta::formula {

namespace {

bool separators_known(int32_t reference_mode)
{
    // Modes 1 to 4 all use ',' and ';'; any other mode accepts neither.
    return reference_mode >= 1 && reference_mode <= 4;
}

} // namespace

range_t table_span(int32_t id, int32_t rows, int32_t cols)
{
    range_t span(Limits::get().first_row, Limits::get().first_col, rows, cols);
    // Swapped so that first never exceeds last, whatever counts are passed.
    if (span.first.row > span.last.row)
        std::swap(span.first.row, span.last.row);
    if (span.first.col > span.last.col)
        std::swap(span.first.col, span.last.col);
    span.first.table_id = id;
    span.last.table_id = id;
    return span;
}

const model_context* context_of_table(const model_context& context, int32_t table_id)
{
    // Table id 0 names no table, so the context's own table is meant.
    if (table_id == 0 || table_id == context.get_table_id())
        return &context;
    return context.get_table_context(table_id);
}

bool is_arg_or_col_sep(int32_t reference_mode, char c)
{
    return separators_known(reference_mode) && c == ',';
}

bool is_row_sep(int32_t reference_mode, char c)
{
    return separators_known(reference_mode) && c == ';';
}

} // namespace xq::mta::formula
