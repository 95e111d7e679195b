#pragma once

#include <string>

#include "xqcells/xqcells.h"

// Pairs of names that spreadsheet programs take for one ("joined") or keep apart, as LibreOffice
// 7.4 tells them: a letter is the same as another where their one-to-one upper cases are, so
// "ß" never matches "ss" and a sign never the letter it looks like. test_name_pairs_outside.cpp
// asks LibreOffice for its verdict on each.
namespace names_test {

struct name_pair {
    const char* first;
    const char* second;
    bool joined;
};

inline const name_pair name_pairs[] = {
    {"Straße", "STRASSE", false},
    {"Straße", "strasse", false},
    {"Maße", "Masse", false},
    {"\xE2\x84\xAA", "k", false},       // the Kelvin sign
    {"\xE2\x84\xAB", "\xC3\xA5", false}, // the Ångström sign and å
    {"\xE2\x84\xA6", "\xCF\x89", false}, // the Ohm sign and ω
    {"\xE1\x83\x90\xE1\x83\x91", "\xE1\xB2\x90\xE1\xB2\x91", false}, // Georgian Mkhedruli and Mtavruli
    {"\xE1\x82\xA0\xE1\x82\xA1", "\xE2\xB4\x80\xE2\xB4\x81", false}, // Georgian Asomtavruli and Nuskhuri
    {"\xE1\x8E\xA0\xE1\x8E\xA1", "\xEA\xAD\xB0\xEA\xAD\xB1", false}, // Cherokee capital and small
    {"\xC4\xB0x", "ix", false},          // the dotted capital İ
    {"Été", "ÉTÉ", true},
    {"ΣΟΦΙΑΣ", "σοφιας", true},
    {"ΣΟΦΙΑΣ", "σοφιαΣ", true},
    {"Привет", "ПРИВЕТ", true},
    {"\xC4\xB1x", "Ix", true},           // the dotless ı
    {"\xC4\xB1x", "ix", true},
    {"aß", "aẞ", true},
    {"\xC5\xBFx", "sx", true},           // the long s
    {"ǅx", "ǆx", true},
    {"Ab", "aB", true},
};

// What the library does with the second name of a pair once the first is taken, through each call
// that names a sheet, a defined name, a table or a table column: true where it is taken as a name
// of its own.
struct second_name_taken {
    bool sheet_added;
    bool sheet_renamed;
    bool name_defined;
    bool table_added;
    bool table_renamed;
    bool column_renamed;
};

inline second_name_taken try_second_name(const name_pair& pair)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    xq_worksheet* data = wb_add_worksheet(wb, "Data");
    second_name_taken taken{};
    if (data && wb_add_worksheet(wb, pair.first)) {
        taken.sheet_added = wb_add_worksheet(wb, pair.second) != nullptr;
        if (taken.sheet_added)
            wb_delete_sheet(wb, wb_sheet_count(wb) - 1);
        wb_rename_sheet(wb, 0, pair.second);
        taken.sheet_renamed = std::string(wb_sheet_name(wb, 0)) == pair.second;
    }
    if (wb_set_defined_name(wb, pair.first, "1", nullptr))
        taken.name_defined = wb_set_defined_name(wb, pair.second, "2", nullptr) == 1;
    xq_worksheet* tables = wb_add_worksheet(wb, "Tables");
    const std::string first_table = std::string("T_") + pair.first;
    const std::string second_table = std::string("T_") + pair.second;
    if (tables && ws_add_tabledef(tables, first_table.c_str(), 1, 1, 3, 2)) {
        xq_worksheet* more = wb_add_worksheet(wb, "More");
        taken.table_added = more && ws_add_tabledef(more, second_table.c_str(), 1, 1, 3, 1) != nullptr;
        if (taken.table_added)
            ws_delete_tabledef(more, second_table.c_str());
        xq_tabledef* other = ws_add_tabledef(tables, "Other", 1, 4, 3, 5);
        taken.table_renamed = other && (td_set_display_name(other, second_table.c_str()),
                                        std::string(td_display_name(other)) == second_table);
        xq_tabledef* columns = ws_get_tabledef(tables, 0);
        taken.column_renamed = columns && td_set_col_name(columns, 0, pair.first) == 1
                               && td_set_col_name(columns, 1, pair.second) == 1;
    }
    doc_release(doc);
    return taken;
}

} // namespace names_test
