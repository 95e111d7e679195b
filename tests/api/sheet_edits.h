#pragma once

#include <gtest/gtest.h>

#include "xqcells/xqcells.h"

// Edits of one sheet through the C interface, by the names check_strasse_sheets.py gives LibreOffice's
// same edits: none, row 1 inserted, row 2 deleted, column A inserted or deleted, the sheet renamed
// Road, the sheet deleted.
namespace sheet_edits_test {

struct sheet_edit {
    const char* name;
    void (*apply)(xq_workbook* wb, int sheet);
};

inline const sheet_edit sheet_edits[] = {
    {"none", [](xq_workbook*, int) {}},
    {"row-inserted", [](xq_workbook* wb, int sheet) { EXPECT_EQ(ws_insert_row(wb_get_sheet(wb, sheet), 1, 1), 1); }},
    {"row-deleted", [](xq_workbook* wb, int sheet) { EXPECT_EQ(ws_delete_row(wb_get_sheet(wb, sheet), 2, 2), 1); }},
    {"column-inserted", [](xq_workbook* wb, int sheet) { EXPECT_EQ(ws_insert_col(wb_get_sheet(wb, sheet), 1, 1), 1); }},
    {"column-deleted", [](xq_workbook* wb, int sheet) { EXPECT_EQ(ws_delete_col(wb_get_sheet(wb, sheet), 1, 1), 1); }},
    {"renamed", [](xq_workbook* wb, int sheet) { wb_rename_sheet(wb, sheet, "Road"); }},
    {"deleted", [](xq_workbook* wb, int sheet) { wb_delete_sheet(wb, sheet); }},
};

} // namespace sheet_edits_test
