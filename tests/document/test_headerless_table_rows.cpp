#include "document/document_support.h"
#include "document/table_insert_cases.h"

#include <filesystem>
#include <string>

using namespace table_inserts_test;
using zip_test::scratch_dir;

// A table without a header row has no header to guard: its first rows are data, deleted like any
// other, while a table with a header row still refuses to lose it.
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

} // namespace

TEST(HeaderlessTableRows, FirstRowsAreDeletedAsDataAndAHeaderStillRefuses)
{
    struct row_case {
        shape s;
        int first;
        int last;
        bool done;
    };
    const row_case cases[] = {
        {{2, false, false}, top, top, true},
        {{2, false, false}, top, top + 1, true},
        {{2, false, false}, 1, top, true},
        {{2, false, true}, 1, top + 1, true},
        {{3, false, true}, top, top, true},
        {{2, true, false}, top, top, false},
        {{2, true, true}, 1, top, false},
    };
    scratch_dir dir;
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.s.stem() + " rows " + std::to_string(c.first) + ".." + std::to_string(c.last));
        const fs::path source = dir.path / (c.s.stem() + ".xlsx");
        write_package(c.s, source);
        xq_document* doc = load_document(source.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
        EXPECT_EQ(ws_delete_row(sheet, c.first, c.last), c.done ? 1 : 0) << last_message();
        if (!c.done) {
            EXPECT_EQ(last_message(), "The operation would delete table header.");
            EXPECT_EQ(read_state(sheet), before(c.s));
            doc_release(doc);
            continue;
        }
        const sheet_state want = rows_deleted(c.s, c.first, c.last);
        EXPECT_EQ(read_state(sheet), want);
        const fs::path saved = dir.path / ("saved-" + c.s.stem() + ".xlsx");
        ASSERT_EQ(doc_save(doc, saved.string().c_str()), 1) << last_message();
        doc_release(doc);
        doc = load_document(saved.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        EXPECT_EQ(read_state(wb_get_sheet(doc_get_workbook(doc), 0)), want);
        doc_release(doc);
    }
}
