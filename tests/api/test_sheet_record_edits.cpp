#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "api_support.h"
#include "common/include/a1.h"
#include "support/sheet_model.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

// Records a loaded sheet keeps by cell: scenarios and their input cells, smart tags, cell
// watches, published ranges and the breaks and filter of custom views. After a row or column
// edit they must name the cells they named, or a reopened sheet shows a scenario's values, a
// watch or a tag on other data.
namespace {

using api_test::last_message;

xq::input_cell input_at(int row, int col)
{
    xq::input_cell cell;
    cell.r = xq::coord_t(row, col);
    return cell;
}

// Scenarios over B2:B3: "Best" sets B2 and B3 and is shown, "Plain" sets B2 and is current.
// Tags on A2 and C5, watches on A2 and B3, one item publishing A2:B3 and one the whole sheet,
// and a custom view breaking after row 4 and column B and filtering A2:C9.
void fill(xq::worktable_t& table)
{
    xq::worktable_data& data = table.data();
    xq::scenarios_t& list = data.scenarios.emplace_back();
    list.sqref = "B2:B3";
    list.current = 1;
    list.show = 0;
    xq::Scenario& best = list.scenarios.emplace_back();
    best.name = "Best";
    best.count = 2;
    best.inputCells = {input_at(2, 2), input_at(3, 2)};
    xq::Scenario& plain = list.scenarios.emplace_back();
    plain.name = "Plain";
    plain.inputCells = {input_at(2, 2)};
    data.smart_tags.emplace_back().r = xq::coord_t(2, 1);
    data.smart_tags.emplace_back().r = xq::coord_t(5, 3);
    data.cell_watches = {xq::coord_t(2, 1), xq::coord_t(3, 2)};
    data.web_publish_items.emplace_back().sourceRef = xq::range_t(2, 1, 3, 2);
    data.web_publish_items.emplace_back();
    xq::custom_sheet_view& view = table.get_worksheet__()->data().custom_sheet_views.emplace_back();
    view.guid = "{11111111-2222-3333-4444-555555555555}";
    view.row_breaks.emplace(4, xq::page_break{});
    view.col_breaks.emplace(2, xq::page_break{});
    view.autoFilter = std::make_unique<xq::mta::auto_filter_t>();
    view.autoFilter->ref = xq::range_t(2, 1, 9, 3);
}

// "Best:B2 B3(2) Plain:B2(-1) current 1 show 0 over B2:B3".
std::string scenarios_of(const xq::worktable_data& data)
{
    const xq::scenarios_t& list = data.scenarios.at(0);
    std::string out;
    for (const xq::Scenario& scenario : list.scenarios) {
        out += scenario.name + ":";
        for (const xq::input_cell& cell : scenario.inputCells)
            out += (out.back() == ':' ? "" : " ") + xq::to_a1(cell.r.row, cell.r.col);
        out += "(" + std::to_string(scenario.count) + ") ";
    }
    return out + "current " + std::to_string(list.current) + " show " + std::to_string(list.show) + " over " +
           list.sqref;
}

// The tags', watches' and published ranges' cells; "sheet" for an item publishing the sheet.
std::string cells_of(const xq::worktable_data& data)
{
    std::string out = "tags";
    for (const xq::cell_smart_tags& tags : data.smart_tags)
        out += " " + xq::to_a1(tags.r.row, tags.r.col);
    out += "; watches";
    for (const xq::coord_t& cell : data.cell_watches)
        out += " " + xq::to_a1(cell.row, cell.col);
    out += "; published";
    for (const xq::web_publish_item& item : data.web_publish_items)
        out += " " + (item.sourceRef.first.row ? xq::to_a1_range_string(item.sourceRef) : std::string("sheet"));
    return out;
}

// "rows 4, columns 2, filter A2:C9".
std::string custom_view_of(const xq::custom_sheet_view& view)
{
    std::string out = "rows";
    for (const auto& entry : view.row_breaks)
        out += " " + std::to_string(entry.first);
    out += ", columns";
    for (const auto& entry : view.col_breaks)
        out += " " + std::to_string(entry.first);
    return out + ", filter " + (view.autoFilter ? xq::to_a1_range_string(view.autoFilter->ref) : std::string("none"));
}

struct record_case {
    const char* what;
    std::function<int(xq_worksheet*)> edit;
    const char* scenarios;
    const char* cells;
    const char* custom_view;
};

} // namespace

TEST(SheetRecordEdits, ScenariosTagsWatchesPublishedRangesAndCustomViewsFollowTheirCells)
{
    const record_case cases[] = {
        {"rows inserted above", [](xq_worksheet* ws) { return ws_insert_row(ws, 1, 2); },
         "Best:B4 B5(2) Plain:B4(-1) current 1 show 0 over B4:B5", "tags A4 C7; watches A4 B5; published A4:B5 sheet",
         "rows 6, columns 2, filter A4:C11"},
        {"row 2 deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 2); },
         "Best:B2(1) current -1 show 0 over B2", "tags C4; watches B2; published A2:B2 sheet",
         "rows 3, columns 2, filter A2:C8"},
        {"column A deleted", [](xq_worksheet* ws) { return ws_delete_col(ws, 1, 1); },
         "Best:A2 A3(2) Plain:A2(-1) current 1 show 0 over A2:A3", "tags B5; watches A3; published A2:A3 sheet",
         "rows 4, columns 1, filter A2:B9"},
        {"rows 2 to 3 deleted", [](xq_worksheet* ws) { return ws_delete_row(ws, 2, 3); },
         "current -1 show -1 over ", "tags C3; watches; published sheet", "rows 2, columns 2, filter A2:C7"},
    };
    for (const record_case& c : cases) {
        xq_document* doc = create_document();
        xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), "Data");
        xq::worktable_t& table = worktable(ws);
        fill(table);
        ASSERT_EQ(c.edit(ws), 1) << c.what << ": " << last_message();
        EXPECT_EQ(scenarios_of(table.data()), c.scenarios) << c.what;
        EXPECT_EQ(cells_of(table.data()), c.cells) << c.what;
        EXPECT_EQ(custom_view_of(table.get_worksheet__()->data().custom_sheet_views.at(0)), c.custom_view) << c.what;
        doc_release(doc);
    }
}
