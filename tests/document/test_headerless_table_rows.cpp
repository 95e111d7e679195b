#include "document/document_support.h"
#include "document/table_insert_cases.h"

#include <filesystem>
#include <string>

using namespace table_inserts_test;
using zip_test::scratch_dir;

// A table without a header row has no header to guard: its first rows and its last are data,
// deleted like any other, while a table with a header row still refuses to lose it. The totals row
// goes with its sheet row, and no table stays without a data row.
namespace {

namespace fs = std::filesystem;

// The sheet after whole rows first..last are deleted: rows below move up, the table shrinks by
// the rows it lost and moves up by those above it.
sheet_state rows_deleted(const shape& s, int first, int last)
{
    sheet_state state = before(s);
    state.cells.clear();
    const int count = last - first + 1;
    for (const auto& [at, value] : original(s)) {
        if (at.first >= first && at.first <= last)
            continue;
        state.cells[{at.first > last ? at.first - count : at.first, at.second}] = value;
    }
    const int lost = std::max(0, std::min(last, s.bottom()) - std::max(first, top) + 1);
    const int new_top = first < top ? top - (std::min(last + 1, top) - first) : top;
    state.range = a1(new_top, left) + ":" + a1(new_top + s.bottom() - top - lost, s.right());
    return state;
}

// The totals-row count a saved copy's table part gives.
int saved_totals(const fs::path& saved)
{
    xq::zip_archive zip;
    zip.open_zip_file(saved.string());
    for (const auto& entry : zip.entries())
        if (entry.name.starts_with("xl/tables/")) {
            const std::vector<char> bytes = zip.read_entry(entry.name);
            return std::string(bytes.begin(), bytes.end()).find("totalsRowCount=\"1\"") != std::string::npos ? 1 : 0;
        }
    ADD_FAILURE() << "no table part";
    return -1;
}

// The last row of a table of that shape.
int bottom_of(bool header, bool totals)
{
    return shape{1, header, totals}.bottom();
}

} // namespace

TEST(HeaderlessTableRows, FirstRowsAreDeletedAsDataAndAHeaderStillRefuses)
{
    constexpr const char* header_refused = "The operation would delete table header.";
    constexpr const char* all_refused = "The operation would delete all cells in a table.";
    struct row_case {
        shape s;
        int first;
        int last;
        // The refusal, or null; the totals rows the table counts after the edit.
        const char* refused;
        int totals;
    };
    const row_case cases[] = {
        {{2, false, false}, top, top, nullptr, 0},
        {{2, false, false}, top, top + 1, nullptr, 0},
        {{2, false, false}, 1, top, nullptr, 0},
        {{2, false, true}, 1, top + 1, nullptr, 1},
        {{3, false, true}, top, top, nullptr, 1},
        // Every row is data: the last ones go while the first stays.
        {{2, false, false}, top + 1, bottom_of(false, false), nullptr, 0},
        {{1, false, false}, top + 2, bottom_of(false, false) + 2, nullptr, 0},
        // The totals row goes with its sheet row.
        {{2, false, true}, top + 1, bottom_of(false, true), nullptr, 0},
        {{2, true, true}, bottom_of(true, true), bottom_of(true, true), nullptr, 0},
        // No table stays without a data row.
        {{2, false, true}, top, bottom_of(false, true) - 1, all_refused, 1},
        {{2, true, true}, top + 1, bottom_of(true, true) - 1, all_refused, 1},
        {{2, true, false}, top + 1, bottom_of(true, false), all_refused, 0},
        {{2, true, false}, top, top, header_refused, 0},
        {{2, true, true}, 1, top, header_refused, 1},
    };
    scratch_dir dir;
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.s.stem() + " rows " + std::to_string(c.first) + ".." + std::to_string(c.last));
        const fs::path source = dir.path / (c.s.stem() + ".xlsx");
        write_package(c.s, source);
        xq_document* doc = load_document(source.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
        EXPECT_EQ(ws_delete_row(sheet, c.first, c.last), c.refused ? 0 : 1) << last_message();
        if (c.refused) {
            EXPECT_EQ(last_message(), c.refused);
            EXPECT_EQ(read_state(sheet), before(c.s));
            doc_release(doc);
            continue;
        }
        const sheet_state want = rows_deleted(c.s, c.first, c.last);
        EXPECT_EQ(read_state(sheet), want);
        const fs::path saved = dir.path / ("saved-" + c.s.stem() + ".xlsx");
        ASSERT_EQ(doc_save(doc, saved.string().c_str()), 1) << last_message();
        doc_release(doc);
        EXPECT_EQ(saved_totals(saved), c.totals);
        doc = load_document(saved.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        EXPECT_EQ(read_state(wb_get_sheet(doc_get_workbook(doc), 0)), want);
        doc_release(doc);
    }
}
