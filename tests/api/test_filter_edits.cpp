#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "common/include/a1.h"
#include "support/sheet_model.h"
#include "xqsheet/core/components/include/worktable.h"

// A sheet's auto filter names its filter columns by their offset from the filter's first column,
// and its sort conditions by ranges: after a column edit both must still name the columns they
// named, or the filters apply to other data.
namespace {

using api_test::last_message;

std::unique_ptr<xq::mta::sort_state_t> sorted_by_e_then_d()
{
    auto sort = std::make_unique<xq::mta::sort_state_t>();
    sort->ref = xq::range_t(3, 3, 9, 6);
    sort->conditions.emplace_back().ref = xq::range_t(3, 5, 9, 5);
    sort->conditions.emplace_back().ref = xq::range_t(3, 4, 9, 4);
    return sort;
}

// The filter over C2:F9 filters D for "d" and E for "e" and sorts by E, then D; the sheet's
// own sort state sorts the same.
void filter_c_to_f(xq::worktable_t& table)
{
    xq::worktable_data& data = table.data();
    data.autoFilter = std::make_unique<xq::mta::auto_filter_t>();
    data.autoFilter->ref = xq::range_t(2, 3, 9, 6);
    for (const auto& [id, value] : {std::pair{1, "d"}, std::pair{2, "e"}}) {
        xq::mta::filter_column_t& column = data.autoFilter->columns.emplace_back();
        column.colId = id;
        column.filters = std::make_unique<xq::mta::filters_t>();
        column.filters->values = {value};
    }
    data.autoFilter->sortState = sorted_by_e_then_d();
    data.sort_state = sorted_by_e_then_d();
}

// "1=d 2=e": each filter column's id and the value it filters for.
std::string columns_of(const xq::mta::auto_filter_t& filter)
{
    std::string out;
    for (const xq::mta::filter_column_t& column : filter.columns)
        out += (out.empty() ? "" : " ") + std::to_string(column.colId) + "=" + column.filters->values.at(0);
    return out;
}

// The conditions' ranges, or "none" once the sort state has gone.
std::string conditions_of(const xq::mta::sort_state_t* sort)
{
    if (!sort)
        return "none";
    std::string out;
    for (const xq::mta::sort_condition_t& condition : sort->conditions)
        out += (out.empty() ? "" : " ") + xq::to_a1_range_string(condition.ref);
    return out;
}

struct filter_case {
    const char* what;
    std::function<int(xq_worksheet*)> edit;
    const char* ref;
    const char* columns;
    const char* conditions;
};

} // namespace

TEST(FilterEdits, FilterColumnsAndSortConditionsKeepTheirColumns)
{
    const filter_case cases[] = {
        {"column before the filter", [](xq_worksheet* ws) { return ws_insert_col(ws, 2, 1); }, "D2:G9", "1=d 2=e",
         "F3:F9 E3:E9"},
        {"column at the filter's first", [](xq_worksheet* ws) { return ws_insert_col(ws, 3, 1); }, "D2:G9", "1=d 2=e",
         "F3:F9 E3:E9"},
        {"columns before the filtered ones", [](xq_worksheet* ws) { return ws_insert_col(ws, 4, 2); }, "C2:H9",
         "3=d 4=e", "G3:G9 F3:F9"},
        {"column between the filtered ones", [](xq_worksheet* ws) { return ws_insert_col(ws, 5, 1); }, "C2:G9",
         "1=d 3=e", "F3:F9 D3:D9"},
        {"column after the filter", [](xq_worksheet* ws) { return ws_insert_col(ws, 7, 1); }, "C2:F9", "1=d 2=e",
         "E3:E9 D3:D9"},
        {"column before the filter deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 2, 2); }, "B2:E9",
         "1=d 2=e", "D3:D9 C3:C9"},
        {"the filter's first column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 3, 3); }, "C2:E9",
         "0=d 1=e", "D3:D9 C3:C9"},
        {"a filtered column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 4, 4); }, "C2:E9", "1=e",
         "D3:D9"},
        {"every filtered column deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 4, 5); }, "C2:D9", "",
         "none"},
        {"rows above", [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 2); }, "C4:F11", "1=d 2=e",
         "E5:E11 D5:D11"},
    };
    for (const filter_case& c : cases) {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        xq::worktable_t& table = worktable(ws);
        filter_c_to_f(table);
        ASSERT_EQ(c.edit(ws), 1) << c.what << ": " << last_message();
        const xq::worktable_data& data = table.data();
        ASSERT_NE(data.autoFilter, nullptr) << c.what;
        EXPECT_EQ(xq::to_a1_range_string(data.autoFilter->ref), c.ref) << c.what;
        EXPECT_EQ(columns_of(*data.autoFilter), c.columns) << c.what;
        EXPECT_EQ(conditions_of(data.autoFilter->sortState.get()), c.conditions) << c.what;
        EXPECT_EQ(conditions_of(data.sort_state.get()), c.conditions) << c.what << " (the sheet's sort state)";
        doc_release(doc);
    }
}

// A column id outside the filter names none of its columns: an edit drops it rather than move
// it onto one.
TEST(FilterEdits, AColumnIdOutsideTheFilterGoesWithAnEdit)
{
    xq_document* doc = create_document();
    xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
    xq::worktable_t& table = worktable(ws);
    filter_c_to_f(table);
    table.data().autoFilter->columns[0].colId = 2147483647;
    ASSERT_EQ(ws_insert_col(ws, 1, 1), 1) << last_message();
    EXPECT_EQ(columns_of(*table.data().autoFilter), "2=e");
    doc_release(doc);
}
