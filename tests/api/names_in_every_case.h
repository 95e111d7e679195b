#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xqcells/xqcells.h"

// Sheets, defined names, tables and table columns in Latin, Greek and Cyrillic letters with
// accents, each spelled as made, in lower case and in upper case: spreadsheet programs take the
// three spellings for one name.
namespace names_test {

struct spellings {
    std::string made;
    std::string lower;
    std::string upper;
};

// One script's sheet, holding its number in A1 and its table over C1:D3 (Item and the column,
// whose data are the prices); the defined name, of workbook scope, holds the sheet's A1.
struct script {
    spellings sheet;
    spellings name;
    spellings table;
    spellings column;
    double number;
    double prices[2];
};

inline const script scripts[] = {
    {{"Étés", "étés", "ÉTÉS"}, {"Été", "été", "ÉTÉ"}, {"Ventes_Été", "ventes_été", "VENTES_ÉTÉ"}, {"Qté", "qté", "QTÉ"}, 2, {10, 20}},
    // The final sigma folds as the other one does.
    {{"Ώρες", "ώρες", "ΏΡΕΣ"}, {"Ώρα", "ώρα", "ΏΡΑ"}, {"Πωλήσεις", "πωλήσεις", "ΠΩΛΉΣΕΙΣ"}, {"Τιμή", "τιμή", "ΤΙΜΉ"}, 3, {30, 40}},
    {{"Ёлки", "ёлки", "ЁЛКИ"}, {"Ёж", "ёж", "ЁЖ"}, {"Ёлочки", "ёлочки", "ЁЛОЧКИ"}, {"Цена", "цена", "ЦЕНА"}, 5, {50, 60}},
};

// The first sheet, Data, then one sheet per script with its table and name. Failures are
// reported; the sheets are added all the same.
inline void add_scripts(xq_workbook* wb)
{
    ASSERT_NE(wb_add_worksheet(wb, "Data"), nullptr) << run_msg();
    for (const script& s : scripts) {
        xq_worksheet* sheet = wb_add_worksheet(wb, s.sheet.made.c_str());
        ASSERT_NE(sheet, nullptr) << s.sheet.made << ": " << run_msg();
        EXPECT_EQ(ws_set_num(sheet, 1, 1, s.number), 1);
        EXPECT_EQ(ws_set_text(sheet, 1, 3, "Item"), 1);
        EXPECT_EQ(ws_set_text(sheet, 1, 4, s.column.made.c_str()), 1);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ws_set_text(sheet, 2 + i, 3, i == 0 ? "a" : "b"), 1);
            EXPECT_EQ(ws_set_num(sheet, 2 + i, 4, s.prices[i]), 1);
        }
        EXPECT_NE(ws_add_tabledef(sheet, s.table.made.c_str(), 1, 3, 3, 4), nullptr) << s.table.made << ": " << run_msg();
        const std::string where = "'" + s.sheet.made + "'!$A$1";
        EXPECT_EQ(wb_set_defined_name(wb, s.name.made.c_str(), where.c_str(), nullptr), 1) << s.name.made << ": " << run_msg();
    }
}

// A formula naming a script's name, table, column and sheet in another case, with the value it
// gives; `let` binds a parameter spelled as the table, which hides the table.
struct formula_case {
    std::string typed;
    std::string written; // in the saved file
    double value;
};

inline std::vector<formula_case> formulas_of(const script& s)
{
    const double sum = s.prices[0] + s.prices[1];
    return {
        {s.name.lower + "*2", s.name.lower + "*2", s.number * 2},
        {s.name.upper + "+" + s.sheet.upper + "!A1", s.name.upper + "+" + s.sheet.upper + "!A1", s.number * 2},
        {"SUM(" + s.table.upper + ")", "SUM(" + s.table.upper + ")", sum},
        {"SUM(" + s.table.lower + "[" + s.column.upper + "])", "SUM(" + s.table.lower + "[" + s.column.upper + "])", sum},
        {"LET(" + s.table.lower + ",1," + s.table.upper + "+" + s.name.upper + ")",
         "_xlfn.LET(_xlpm." + s.table.lower + ",1,_xlpm." + s.table.upper + "+" + s.name.upper + ")", 1 + s.number},
    };
}

} // namespace names_test
