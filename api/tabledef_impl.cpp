#include "api/tabledef_impl.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "api/corners.h"
#include "api/public_enums.h"
#include "api/worktable_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/utils/table_definition/tabledef.h"

namespace xq {

namespace {

constexpr const char* column_name_subject = "A table column name";

// Widened with its sign, so that a negative index lies beyond every column.
std::size_t column_at(int index)
{
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index));
}

// A text the table keeps, or null when it is empty.
const char* text_or_null(std::string_view text)
{
    return text.empty() ? nullptr : text.data();
}

} // namespace

iTabledef_impl::iTabledef_impl(iWorktable_impl& worktable, std::string_view name, std::uint64_t listed)
    : m_worktable(worktable), m_name(name), m_listed(listed)
{
}

iTabledef_impl::~iTabledef_impl() = default;

bool iTabledef_impl::on_table_(const std::function<void(mta::tabledef_t&)>& work) const
{
    return m_worktable.with_tabledef__(m_name, work);
}

const char* iTabledef_impl::name() const
{
    return m_name.c_str();
}

void iTabledef_impl::range(int* first_row, int* first_col, int* last_row, int* last_col) const
{
    on_table_([&](mta::tabledef_t& table) { api::put_corners(table.get_range(), first_row, first_col, last_row, last_col); });
}

const char* iTabledef_impl::display_name() const
{
    const char* result = nullptr;
    on_table_([&](mta::tabledef_t& table) { result = table.get_display_name().data(); });
    return result;
}

void iTabledef_impl::set_display_name(const char* name)
{
    if (!name) {
        refuse("Display name cannot be empty.");
        return;
    }
    if (!valid_utf8(name, "A table name"))
        return;
    // A display name is one word: blanks become underscores.
    std::string text(name);
    std::replace(text.begin(), text.end(), ' ', '_');
    // Formulas name the table by it, so it follows the rules of its name, and they follow it.
    m_worktable.set_tabledef_display_name__(*this, text);
}

const char* iTabledef_impl::comment() const
{
    const char* result = nullptr;
    on_table_([&](mta::tabledef_t& table) { result = text_or_null(table.get_comments()); });
    return result;
}

void iTabledef_impl::set_comment(const char* comment)
{
    if (!comment) {
        refuse("Comment cannot be empty.");
        return;
    }
    if (!valid_utf8(comment, "A table comment"))
        return;
    on_table_([&](mta::tabledef_t& table) { table.set_comments(comment); });
}

const char* iTabledef_impl::col_name(int index) const
{
    const char* result = nullptr;
    on_table_([&](mta::tabledef_t& table) {
        if (column_at(index) < table.get_column_num())
            result = table.get_column_name(column_at(index)).data();
    });
    return result;
}

bool iTabledef_impl::set_col_name(int index, const char* name)
{
    if (!name)
        return refuse("Column name cannot be empty.");
    if (!valid_utf8(name, column_name_subject))
        return false;
    bool result = false;
    on_table_([&](mta::tabledef_t& table) { result = table.set_column_name(column_at(index), name); });
    return result;
}

bool iTabledef_impl::insert_col(int index, const char* name)
{
    if (!name)
        return refuse("Column name cannot be empty.");
    if (!valid_utf8(name, column_name_subject))
        return false;
    bool result = false;
    on_table_([&](mta::tabledef_t& table) { result = table.insert_column(column_at(index), name); });
    return result;
}

// Deleting the only column drops the table, and the worktable handle destroys this handle with
// it: the work is the last thing the operation does.
void iTabledef_impl::delete_col_by_index(int index)
{
    on_table_([index](mta::tabledef_t& table) { table.delete_column(column_at(index)); });
}

void iTabledef_impl::delete_col(const char* name)
{
    if (!name) {
        refuse("Column name cannot be empty.");
        return;
    }
    const std::string column(name);
    on_table_([&column](mta::tabledef_t& table) { table.delete_column(std::string_view(column)); });
}

void iTabledef_impl::set_totals_row_label(const char* label)
{
    if (!label) {
        refuse("Label cannot be empty.");
        return;
    }
    if (!valid_utf8(label, "A totals row label"))
        return;
    on_table_([&](mta::tabledef_t& table) { table.set_totals_row_label(label); });
}

void iTabledef_impl::set_display_total(bool show)
{
    on_table_([&](mta::tabledef_t& table) { table.set_display_totals_row(show); });
}

TotalsFuncEnum iTabledef_impl::totals_row_func(int index) const
{
    int result = 0;
    on_table_([&](mta::tabledef_t& table) {
        const auto stored = static_cast<std::int32_t>(table.get_totals_row_func(column_at(index)));
        result = api::from_model(api::totals_func, stored);
    });
    return static_cast<TotalsFuncEnum>(result);
}

void iTabledef_impl::set_totals_row_func(int index, TotalsFuncEnum func)
{
    const std::optional<std::int32_t> stored = api::to_model(api::totals_func, static_cast<int>(func));
    if (!stored)
        return;
    // A custom function is its formula, which this interface has no way to give; without it
    // other programs repair the table.
    if (func == XQ_TOTALS_CUSTOM) {
        refuse("A custom totals function needs its formula, which cannot be set here.");
        return;
    }
    on_table_([&](mta::tabledef_t& table) {
        const std::size_t column = column_at(index);
        if (column >= table.get_column_num())
            return;
        // A function shows in a totals row, added below the data as showing one adds it: no data
        // row becomes the totals row. Where that is refused, nothing changes. No function needs none.
        if (func != XQ_TOTALS_NONE && !table.display_totals_row()) {
            table.set_display_totals_row(true);
            if (!table.display_totals_row())
                return;
        }
        table.set_totals_row_func(column, static_cast<mta::totals_row_func_enum>(*stored));
    });
}

const char* iTabledef_impl::style_name() const
{
    const char* result = nullptr;
    on_table_([&](mta::tabledef_t& table) { result = text_or_null(table.get_style_name()); });
    return result;
}

void iTabledef_impl::set_style_name(const char* name)
{
    if (!name) {
        refuse("Style name cannot be empty.");
        return;
    }
    if (!valid_utf8(name, "A table style name"))
        return;
    on_table_([&](mta::tabledef_t& table) { table.set_style_name(name); });
}

void iTabledef_impl::set_preset_style(int number)
{
    const std::string_view name = mta::style_manager_t::get_table_style(number);
    if (name.empty()) {
        refuse("No such table list style number.");
        return;
    }
    // The preset names are kept as whole strings, so the view ends where its text does.
    set_style_name(name.data());
}

bool iTabledef_impl::row_strips() const
{
    bool result = false;
    on_table_([&](mta::tabledef_t& table) { result = table.row_strips(); });
    return result;
}

void iTabledef_impl::set_row_strips(bool on)
{
    on_table_([&](mta::tabledef_t& table) { table.set_row_strips(on); });
}

} // namespace xq
