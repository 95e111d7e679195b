// A value in the sheet's last column with a merge, a column format or a shift reaching it: the
// columns never written between stay without a store of their own, whether the sheet is loaded or
// edited, and the cells, formats and merges come out as before. Memory is counted by the address
// sanitizer's allocation hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api_support.h"
#include "common/zip_test_support.h"
#include "document/package_builder.h"
#include "support/allocation_count.h"

namespace {

using allocation_count::counts_allocations;

// The sheet's last column, 1-based as the calls here take columns; in A1 form it is XFD, which the
// saved XML checks look for, and last_col - 1 is XFC.
constexpr int last_col = 16384;

// Every column of a sheet given a store of its own costs about 5 MiB; the columns held but
// never written cost a null pointer each, 128 KiB for the sheet.
constexpr std::int64_t allowed_bytes = std::int64_t{1} << 20;

// A styles part whose second format is bold.
const std::string styles_xml =
    "<styleSheet xmlns=\"" + document_test::ns_main +
    "\"><fonts count=\"2\"><font/><font><b/></font></fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/>"
    "</fill><fill><patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border/></borders>"
    "<cellStyleXfs count=\"1\"><xf/></cellStyleXfs><cellXfs count=\"2\"><xf/><xf fontId=\"1\" applyFont=\"1\"/>"
    "</cellXfs></styleSheet>";

// The cases call this on cells never written, so a true result there can only come from a column
// format that reaches the cell.
bool bold_cell(xq_worksheet* ws, int row, int col)
{
    return style_bold(ws_cell_style(ws, row, col)) == 1;
}

// Lists each merge as "r1,c1:r2,c2", 1-based and in the order the sheet reports them, so whole
// lists compare with EXPECT_EQ; for example, A5:XFD5 reads "5,1:5,16384".
std::vector<std::string> merges_of(xq_worksheet* ws)
{
    std::vector<std::string> found;
    for (int i = 0; i < ws_merged_num(ws); ++i) {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        ws_merged_range(ws, i, &r1, &c1, &r2, &c2);
        found.push_back(std::to_string(r1) + "," + std::to_string(c1) + ":" + std::to_string(r2) + "," +
                        std::to_string(c2));
    }
    return found;
}

// One scenario: either a loaded sheet, when loaded is non-empty, or a sheet built by prepare and
// changed by edit. Only the load or the edit falls inside the memory measure.
struct far_case {
    const char* name;
    // The sheet's XML after <worksheet> for a loaded sheet, empty for a sheet made by the calls.
    std::string loaded;
    // Writes the sheet's values before the measure starts; then edits it, measured.
    std::function<void(xq_worksheet*)> prepare;
    // A false result stops the whole test through ASSERT_TRUE, not just this case.
    std::function<bool(xq_worksheet*)> edit;
    // Checks the sheet after the edit, then after a save and a new load.
    std::function<void(xq_worksheet*)> check;
    // What the saved sheet holds.
    std::vector<std::string> saved;
};

// Fills the prepare slot of loaded cases; the test calls prepare only for the sheets it creates.
void no_prepare(xq_worksheet*) {}

// Fills the edit slot of loaded cases, which the test never calls.
bool no_edit(xq_worksheet*)
{
    return true;
}

// Built on the first call and kept as a function-local static. Each case's check must hold both on
// the edited sheet and on the sheet loaded back from the save.
const std::vector<far_case>& far_cases()
{
    static const std::vector<far_case> cases = {
        {"loaded merge across the sheet over a value in its last column",
         "<sheetData><row r=\"1\"><c r=\"XFD1\"><v>7</v></c></row></sheetData>"
         "<mergeCells count=\"1\"><mergeCell ref=\"A1:XFD1\"/></mergeCells>",
         no_prepare, no_edit,
         [](xq_worksheet* ws) {
             // The merge's first value goes to its corner, as for any merge.
             EXPECT_EQ(merges_of(ws), std::vector<std::string>{"1,1:1," + std::to_string(last_col)});
             // The 7 read from XFD1 sits in the corner A1, and XFD1 itself reads type 0, the type
             // these checks expect for a cell left without a value.
             EXPECT_EQ(ws_get_num(ws, 1, 1), 7);
             EXPECT_EQ(ws_cell_type(ws, 1, last_col), 0);
         },
         {"<mergeCell ref=\"A1:XFD1\"/>"}},
        {"loaded merge beside a value in the last column",
         "<sheetData><row r=\"2\"><c r=\"XFD2\"><v>7</v></c></row></sheetData>"
         "<mergeCells count=\"2\"><mergeCell ref=\"A5:XFD5\"/><mergeCell ref=\"B7:XFC9\"/></mergeCells>",
         no_prepare, no_edit,
         [](xq_worksheet* ws) {
             // Neither merge covers row 2, so the value stays at XFD2; the second merge ends at
             // XFC, one column short of the last.
             EXPECT_EQ(merges_of(ws), (std::vector<std::string>{"5,1:5,16384", "7,2:9,16383"}));
             EXPECT_EQ(ws_get_num(ws, 2, last_col), 7);
         },
         {"<mergeCell ref=\"A5:XFD5\"/>", "<mergeCell ref=\"B7:XFC9\"/>"}},
        {"loaded column format and width across the sheet",
         "<cols><col min=\"1\" max=\"16384\" width=\"20\" style=\"1\" customWidth=\"1\"/></cols>"
         "<sheetData><row r=\"1\"><c r=\"XFD1\"><v>7</v></c></row></sheetData>",
         no_prepare, no_edit,
         [](xq_worksheet* ws) {
             // Column 9000 lies inside the loaded span min=1 max=16384 and was never written, yet
             // it reports the bold second format, index 1 in cellXfs.
             EXPECT_EQ(style_bold(ws_col_style(ws, 9000)), 1);
             EXPECT_TRUE(bold_cell(ws, 3, 9000));
             // XFD1 is loaded without an s attribute, so it is the column format that makes it
             // read bold.
             EXPECT_TRUE(bold_cell(ws, 1, last_col));
             EXPECT_EQ(ws_get_num(ws, 1, last_col), 7);
         },
         {"<col min=\"1\" max=\"16384\" style=\"1\" width=\"20.000000\" customWidth=\"1\"/>"}},
        {"column format across the sheet beside a value in its last column", "",
         [](xq_worksheet* ws) { ws_set_num(ws, 2, last_col, 7); },
         [](xq_worksheet* ws) {
             // Takes the format object of the empty A1 and sets it bold; the next call applies it
             // to every column from 1 to last_col.
             xq_style* style = ws_cell_style(ws, 1, 1);
             style_set_bold(style, 1);
             // One call over all 16384 columns: the case the one-MiB bound is sized against.
             ws_set_col_style(ws, 1, last_col, style);
             return true;
         },
         [](xq_worksheet* ws) {
             EXPECT_EQ(style_bold(ws_col_style(ws, 1)), 1);
             EXPECT_EQ(style_bold(ws_col_style(ws, 9000)), 1);
             EXPECT_TRUE(bold_cell(ws, 5, 9000));
             // The value written before the column format also reads bold, and the saved sheet
             // gives XFD2 an s attribute.
             EXPECT_TRUE(bold_cell(ws, 2, last_col));
             EXPECT_EQ(ws_get_num(ws, 2, last_col), 7);
         },
         {"max=\"16384\"", "<c r=\"XFD2\" s=\""}},
        {"merge of a whole row beside a value in the last column", "",
         [](xq_worksheet* ws) { ws_set_num(ws, 2, last_col, 7); },
         [](xq_worksheet* ws) { return ws_merge(ws, 5, 1, 5, last_col) == 1; },
         [](xq_worksheet* ws) {
             // The whole-row merge made by the call reads back with the same corners as the loaded
             // one in the second case.
             EXPECT_EQ(merges_of(ws), std::vector<std::string>{"5,1:5,16384"});
             EXPECT_EQ(ws_get_num(ws, 2, last_col), 7);
         },
         {"<mergeCell ref=\"A5:XFD5\"/>"}},
        {"merges short of a whole row beside a value in the last column", "",
         [](xq_worksheet* ws) { ws_set_num(ws, 2, last_col, 7); },
         [](xq_worksheet* ws) { return ws_merge(ws, 5, 1, 5, last_col - 1) == 1 && ws_merge(ws, 7, 2, 9, last_col) == 1; },
         [](xq_worksheet* ws) {
             // The second merge starts at column B and reaches the last column over rows 7 to 9.
             EXPECT_EQ(merges_of(ws), (std::vector<std::string>{"5,1:5,16383", "7,2:9,16384"}));
             EXPECT_EQ(ws_get_num(ws, 2, last_col), 7);
         },
         {"<mergeCell ref=\"A5:XFC5\"/>", "<mergeCell ref=\"B7:XFD9\"/>"}},
        {"merge over values far apart in a row", "",
         [](xq_worksheet* ws) {
             // Two values in row 3, far apart, both inside the merge from B3 to XFD3 that follows.
             ws_set_num(ws, 3, 9000, 8);
             ws_set_num(ws, 3, last_col, 9);
         },
         [](xq_worksheet* ws) { return ws_merge(ws, 3, 2, 3, last_col) == 1; },
         [](xq_worksheet* ws) {
             // The 8 from column 9000 lands in the corner B3, and both covered cells read empty;
             // the saved sheet holds it as B3.
             EXPECT_EQ(ws_get_num(ws, 3, 2), 8);
             EXPECT_EQ(ws_cell_type(ws, 3, 9000), 0);
             EXPECT_EQ(ws_cell_type(ws, 3, last_col), 0);
         },
         {"<mergeCell ref=\"B3:XFD3\"/>", "<c r=\"B3\"><v>8</v></c>"}},
        {"column insert moving a value into the last column", "",
         [](xq_worksheet* ws) {
             // XFC, one short of the last column, so a one-column insert moves the value exactly
             // to XFD.
             ws_set_num(ws, 1, last_col - 1, 7);
             ws_set_num(ws, 4, 2, 5);
         },
         [](xq_worksheet* ws) { return ws_insert_col(ws, 1, 1) == 1; },
         [](xq_worksheet* ws) {
             // Inserting one column at column 1 moves every value right by one: XFC1 goes to XFD1
             // and B4 goes to C4.
             EXPECT_EQ(ws_get_num(ws, 1, last_col), 7);
             EXPECT_EQ(ws_cell_type(ws, 1, last_col - 1), 0);
             EXPECT_EQ(ws_get_num(ws, 4, 3), 5);
             EXPECT_EQ(ws_cell_type(ws, 4, 2), 0);
         },
         {"<c r=\"XFD1\"><v>7</v></c>", "<c r=\"C4\"><v>5</v></c>"}},
        {"cells shifted right into the last column", "",
         [](xq_worksheet* ws) {
             ws_set_num(ws, 1, last_col - 2, 7);
             ws_set_num(ws, 2, last_col - 2, 8);
         },
         [](xq_worksheet* ws) { return ws_shift_range_right(ws, 1, 1, 3, 2) == 1; },
         [](xq_worksheet* ws) {
             // Row 1's value moves two columns right, from XFB1 to XFD1, while row 2's stays at
             // XFB2, so the shift touches row 1 only.
             EXPECT_EQ(ws_get_num(ws, 1, last_col), 7);
             EXPECT_EQ(ws_cell_type(ws, 1, last_col - 2), 0);
             EXPECT_EQ(ws_get_num(ws, 2, last_col - 2), 8);
         },
         {"<c r=\"XFD1\"><v>7</v></c>", "<c r=\"XFB2\"><v>8</v></c>"}},
        {"cells shifted left from the last column", "",
         [](xq_worksheet* ws) {
             ws_set_num(ws, 1, last_col, 7);
             ws_set_num(ws, 1, 2, 6);
         },
         [](xq_worksheet* ws) { return ws_shift_range_left(ws, 1, 1, 3, 1) == 1; },
         [](xq_worksheet* ws) {
             // XFD1's value ends up in XFC1, and both XFD1 and B1 read empty after the shift.
             EXPECT_EQ(ws_get_num(ws, 1, last_col - 1), 7);
             EXPECT_EQ(ws_cell_type(ws, 1, last_col), 0);
             EXPECT_EQ(ws_cell_type(ws, 1, 2), 0);
         },
         {"<c r=\"XFC1\"><v>7</v></c>"}},
        {"link across a row to the last column", "",
         [](xq_worksheet* ws) { ws_set_num(ws, 2, last_col, 7); },
         [](xq_worksheet* ws) { return ws_add_hyperlink(ws, "https://example.com/", 1, 1, 1, last_col) == 1; },
         [](xq_worksheet* ws) { EXPECT_EQ(ws_get_num(ws, 2, last_col), 7); },
         {"<hyperlink ref=\"A1:XFD1\""}},
    };
    return cases;
}

// The sheet of a one-sheet package holding the case's XML, with a styles part.
std::string loaded_package(const zip_test::scratch_dir& dir, const far_case& c)
{
    // The case's fragment is wrapped in a worksheet element of the main namespace. The styles
    // part, added under relationship rId2, supplies the bold format index 1 that the loaded column
    // format names.
    document_test::package_builder package;
    package.entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + document_test::ns_main + "\">" + c.loaded +
                                                  "</worksheet>";
    package.add_part("xl/styles.xml", styles_xml,
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
                     "xl/_rels/workbook.xml.rels", {"rId2", "styles", "styles.xml"});
    // Each case gets its own scratch_dir, so the fixed file name never clashes between cases.
    const std::string path = (dir.path / "far.xlsx").string();
    package.write(path);
    return path;
}

} // namespace

// Each case runs in turn. The memory bound covers only the load or the edit, and the save's peak
// is bounded on its own. Then the saved sheet's XML is searched for fragments, and the file is
// loaded again and checked.
TEST(FarColumnEdits, MergesFormatsAndShiftsStoreNothingForColumnsNeverWritten)
{
    for (const far_case& c : far_cases()) {
        // Tags every failure that follows with the case's name, since all cases run inside one
        // test.
        SCOPED_TRACE(c.name);
        zip_test::scratch_dir dir;
        xq_document* doc = nullptr;
        xq_worksheet* ws = nullptr;
        std::int64_t used = 0;
        if (!c.loaded.empty()) {
            const std::string path = loaded_package(dir, c);
            // Started after the package was written, so building the file stays out of the count
            // and only the load is measured.
            const allocation_count::growth growth;
            doc = load_document(path.c_str());
            ASSERT_NE(doc, nullptr) << api_test::last_message();
            ws = wb_get_sheet(doc_get_workbook(doc), 0);
            used = growth.live();
        } else {
            doc = create_document();
            ws = api_test::add_worksheet(doc);
            c.prepare(ws);
            // Started after prepare, so the values written beforehand are not counted against the
            // edit.
            const allocation_count::growth growth;
            ASSERT_TRUE(c.edit(ws)) << api_test::last_message();
            used = growth.live();
        }
        // The bound is checked only in builds where the allocation hooks count; elsewhere the
        // value of used is ignored.
        if (counts_allocations())
            EXPECT_LT(used, allowed_bytes);
        c.check(ws);

        const std::string saved = (dir.path / "saved.xlsx").string();
        {
            const allocation_count::growth growth;
            // Bounds the save's own peak at 8 MiB, below the cost of giving every column a store.
            ASSERT_TRUE(doc_save(doc, saved.c_str())) << api_test::last_message();
            if (counts_allocations())
                EXPECT_LT(growth.peak_mib(), 8);
        }
        doc_release(doc);
        // Reads the sheet part of the saved package as text; each expected fragment need only
        // appear somewhere in it.
        const std::string sheet = api_test::entry_text(saved, "xl/worksheets/sheet1.xml");
        for (const std::string& part : c.saved)
            EXPECT_NE(sheet.find(part), std::string::npos) << part << " in " << sheet;

        xq_document* again = load_document(saved.c_str());
        ASSERT_NE(again, nullptr) << api_test::last_message();
        // The same check runs on the reloaded sheet, so each case's expectations must survive the
        // write and read.
        c.check(wb_get_sheet(doc_get_workbook(again), 0));
        doc_release(again);
    }
}
