#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/limit_cases.h"
#include "common/zip_test_support.h"
#include "support/picture_bytes.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

// Every case of the limit tables set at its limit and then past it (refused), merges absorbed and
// refused, a fit to one page wide, collapsed outline groups, a far picture and sheets hidden up to
// the last visible one, through the C interface alone; check_limits.py holds what other
// applications must read back.
std::filesystem::path write_limits(const scratch_dir& dir)
{
    const auto path = dir.path / "limits.xlsx";
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* ws = wb_add_worksheet(wb, "Limits");
    wb_add_worksheet(wb, "Hidden");
    wb_add_worksheet(wb, "Spare");
    const limit_cases::target t{wb, ws, wb_make_normal_style(wb)};

    for (const auto& c : limit_cases::length_cases()) {
        c.set(t, c.text(c.cap));
        c.set(t, c.text(c.cap + 1));
        EXPECT_EQ(std::string(run_msg()), c.message);
    }
    EXPECT_TRUE(ws_set_formula_num(ws, 3, 1, 4106));
    for (const auto& c : limit_cases::range_cases()) {
        c.set(t, c.highest);
        c.set(t, c.highest + 1);
        EXPECT_EQ(std::string(run_msg()), c.message);
    }
    style_set_align_h(t.style, XQ_H_ALIGN_LEFT);
    EXPECT_TRUE(ws_set_num(ws, 5, 1, 7));
    ws_set_cell_style(ws, 5, 1, t.style);

    // Rows 10 to 12 grouped seven times, the last time collapsed; an eighth level is refused.
    for (int i = 0; i < 6; ++i)
        ws_group_rows(ws, 10, 12, 0);
    ws_group_rows(ws, 10, 12, 1);
    ws_group_rows(ws, 10, 12, 1);
    EXPECT_EQ(std::string(run_msg()), "The highest level of the outline is 7.");
    ws_group_cols(ws, 3, 4, 1);
    for (int row = 9; row <= 13; ++row)
        EXPECT_TRUE(ws_set_num(ws, row, 1, row));

    EXPECT_TRUE(ws_merge(ws, 20, 1, 21, 2));
    EXPECT_FALSE(ws_merge(ws, 21, 2, 22, 3));
    EXPECT_TRUE(ws_merge(ws, 20, 4, 21, 5));
    EXPECT_TRUE(ws_merge(ws, 20, 4, 22, 6));

    ws_set_fit_page_width(ws, 1);
    ws_set_fit_page_height(ws, 0);
    ws_set_fit_page_height(ws, -1);

    const std::string png = picture_test::write_file("limits.png", picture_test::png(40, 20));
    EXPECT_GT(ws_add_absolute_image(ws, png.c_str(), 300000, 250000, 240000, 10, 1.0), 0) << run_msg();

    EXPECT_TRUE(wb_set_active_sheet(wb, 1));
    wb_set_sheet_state(wb, 1, XQ_SHEET_HIDDEN);
    wb_set_sheet_state(wb, 2, XQ_SHEET_VERY_HIDDEN);
    wb_set_sheet_state(wb, 0, XQ_SHEET_HIDDEN);
    EXPECT_EQ(std::string(run_msg()), "A workbook keeps at least one visible sheet.");

    EXPECT_TRUE(doc_save(doc, path.string().c_str())) << run_msg();
    doc_release(doc);
    return path;
}

} // namespace

TEST(OpenpyxlReads, WorkbookBuiltFromAcceptedAndRefusedLimitsAsSet)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const auto checked = run_check("check_limits.py", {"openpyxl", write_limits(dir).string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(LibreOfficeShows, WorkbookBuiltFromAcceptedAndRefusedLimitsAsSet)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const auto missing = outside_test::convert_to_csv({write_limits(dir)}, {{"Limits"}}, dir.path);
    ASSERT_TRUE(missing.empty()) << testing::PrintToString(missing);
    const auto checked = run_check("check_limits.py", {"shown", dir.path.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}
