#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "xqcells/xqcells.h"

namespace document_test {

// One edit of the first sheet's columns through the C interface: an insertion of one column
// before col, a deletion of col, or a save and a load of the copy.
struct column_edit {
    enum kind_t { insert, erase, reload } kind;
    int col = 0;
};

// The package loaded, its first sheet edited step by step, and saved to out.
inline void edit_columns(const std::filesystem::path& source, const std::vector<column_edit>& edits,
                         const std::filesystem::path& out)
{
    xq_document* doc = load_document(source.string().c_str());
    ASSERT_NE(doc, nullptr) << xq::runtime_message::get().last_message();
    for (const column_edit& edit : edits) {
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(doc), 0);
        if (edit.kind == column_edit::reload) {
            EXPECT_EQ(doc_save(doc, out.string().c_str()), 1) << xq::runtime_message::get().last_message();
            doc_release(doc);
            doc = load_document(out.string().c_str());
            ASSERT_NE(doc, nullptr) << xq::runtime_message::get().last_message();
            continue;
        }
        const int done = edit.kind == column_edit::insert ? ws_insert_col(sheet, edit.col, 1)
                                                         : ws_delete_col(sheet, edit.col, edit.col);
        EXPECT_EQ(done, 1) << xq::runtime_message::get().last_message();
    }
    EXPECT_EQ(doc_save(doc, out.string().c_str()), 1) << xq::runtime_message::get().last_message();
    doc_release(doc);
}

// Edits of query-table-column-ids.xlsx (query table Q over A1:C3, columns k, d, v of ids 3, 5, 9
// bound to the query's fields 1, 2, 3) and of table-slicer-column-ids.xlsx (Table1 over A1:C3,
// columns k, d, v of ids 3, 5, 9, a slicer over d): before, inside and at the end of the table,
// several in a row, and with a save and load between.
struct column_edit_case {
    const char* what;
    std::vector<column_edit> edits;
};

inline const std::vector<column_edit_case>& column_edit_cases()
{
    using e = column_edit;
    static const std::vector<column_edit_case> cases{
        {"none", {}},
        {"insert before the table", {{e::insert, 1}}},
        {"insert inside, before d", {{e::insert, 2}}},
        {"insert before the last column", {{e::insert, 3}}},
        {"delete the first column", {{e::erase, 1}}},
        {"delete d", {{e::erase, 2}}},
        {"insert, delete the last, insert", {{e::insert, 2}, {e::erase, 4}, {e::insert, 2}}},
        {"insert, save and load, delete d", {{e::insert, 2}, {e::reload}, {e::erase, 3}}},
        {"insert and delete the new column", {{e::insert, 2}, {e::erase, 2}}},
    };
    return cases;
}

} // namespace document_test
