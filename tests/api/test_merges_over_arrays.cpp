#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api_support.h"

using api_test::entry_text;
using api_test::last_message;

namespace {

using api_test::formula_at;
using api_test::text_at;

// The array B2:B5*10 still on D2:D5, with its results.
void expect_array_kept(xq_worksheet* ws, const std::string& merge)
{
    EXPECT_EQ(formula_at(ws, 2, 4), "B2:B5*10") << merge;
    for (int row = 3; row <= 5; ++row)
        EXPECT_EQ(ws_get_num(ws, row, 4), (row - 1) * 10) << merge << " row " << row;
}

} // namespace

// LibreOffice's save of Sheet1 holding 1..4 in B2:B5, the array formula B2:B5*10 on D2:D5 with
// its results, "Tens" in D1 and 7 in C6. A merge cutting the array is refused and changes
// nothing; one holding it whole keeps it, with its results, through a save and a load, and moves
// the first other value to its top-left cell as any merge does.
TEST(MergesOverArrays, AMergeCuttingAnArrayIsRefusedAndOneHoldingItWholeKeepsIt)
{
    const struct {
        int first_row, first_col, last_row, last_col;
        bool accepted;
        const char* ref = nullptr;
        // C1 after the merge; C6 and D1 hold their values unless the merge covers them.
        const char* c1 = nullptr;
    } merges[] = {
        {3, 4, 4, 4, false},                 // D3:D4, inside it
        {1, 4, 2, 4, false},                 // D1:D2, its first cell only
        {5, 4, 6, 5, false},                 // D5:E6, its last cell only
        {3, 3, 3, 5, false},                 // C3:E3, across it
        {4, 4, 8, 4, false},                 // D4:D8, its lower half and on
        {1, 3, 6, 4, true, "C1:D6", "Tens"}, // around it
        {2, 4, 5, 4, true, "D2:D5", "(none)"},
        {6, 1, 1, 5, true, "A1:E6", "(none)"}, // corners given the other way round
        {2, 4, 5, 5, true, "D2:E5", "(none)"},
        {1, 1, 2, 2, true, "A1:B2", "(none)"}, // beside it
    };
    for (const auto& m : merges) {
        const std::string merge = std::to_string(m.first_row) + "," + std::to_string(m.first_col) + " to " +
                                  std::to_string(m.last_row) + "," + std::to_string(m.last_col);
        xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/lo-array-d2-d5.xlsx");
        ASSERT_NE(doc, nullptr) << last_message();
        xq_worksheet* ws = wb_get_sheet(doc_get_workbook(doc), 0);
        EXPECT_EQ(ws_merge(ws, m.first_row, m.first_col, m.last_row, m.last_col), m.accepted ? 1 : 0)
            << merge << ": " << last_message();
        expect_array_kept(ws, merge);
        if (!m.accepted) {
            EXPECT_EQ(last_message(), "You can't change part of an array.") << merge;
            EXPECT_EQ(ws_merged_num(ws), 0) << merge;
            EXPECT_EQ(text_at(ws, 1, 4), "Tens") << merge;
            EXPECT_EQ(ws_get_num(ws, 6, 3), 7) << merge;
            doc_release(doc);
            continue;
        }
        EXPECT_EQ(text_at(ws, 1, 3), m.c1) << merge;
        const api_test::scratch_file file("merge-over-array.xlsx");
        ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
        doc_release(doc);

        const std::string sheet = entry_text(file.path(), "xl/worksheets/sheet1.xml");
        EXPECT_NE(sheet.find(std::string("<mergeCell ref=\"") + m.ref + "\"/>"), std::string::npos) << merge << sheet;
        EXPECT_NE(sheet.find("t=\"array\" ref=\"D2:D5\""), std::string::npos) << merge << sheet;
        xq_document* loaded = doc_load(file.path().c_str());
        ASSERT_NE(loaded, nullptr) << last_message();
        xq_worksheet* read = wb_get_sheet(doc_get_workbook(loaded), 0);
        EXPECT_EQ(ws_merged_num(read), 1) << merge;
        expect_array_kept(read, merge);
        EXPECT_EQ(text_at(read, 1, 3), m.c1) << merge;
        doc_release(loaded);
    }
}
