#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "api_support.h"

using api_test::entry_text;
using api_test::last_message;

namespace {

using Names = std::vector<std::string>;

Names sheet_names(xq_workbook* wb)
{
    Names names;
    for (int i = 0; i < wb_sheet_count(wb); ++i)
        names.emplace_back(wb_sheet_name(wb, i));
    return names;
}

int index_of(const Names& names, const std::string& name)
{
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The entry of the sheet called `name` in a saved file, found through the workbook's
// relationships: loaded sheets keep the part names they were read with, whatever their places.
std::string sheet_entry(const std::string& path, const std::string& name)
{
    // The attribute of an element, in whatever order the element holds them.
    const auto attribute = [](const std::string& element, const std::string& key) {
        std::smatch found;
        return std::regex_search(element, found, std::regex("\\s" + key + "=\"([^\"]*)\"")) ? found[1].str()
                                                                                              : std::string();
    };
    const auto find_element = [&](const std::string& xml, const std::string& tag, const std::string& key,
                                  const std::string& value) {
        const std::regex element("<" + tag + "\\s[^>]*>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it)
            if (attribute(it->str(), key) == value)
                return it->str();
        return std::string();
    };
    const std::string sheet = find_element(entry_text(path, "xl/workbook.xml"), "sheet", "name", name);
    const std::string id = attribute(sheet, "r:id");
    const std::string link = find_element(entry_text(path, "xl/_rels/workbook.xml.rels"), "Relationship", "Id", id);
    return id.empty() || link.empty() ? std::string() : "xl/" + attribute(link, "Target");
}

} // namespace

// LibreOffice's save of sheets A B C (A1 holding 1, 2, 3) with B active and selected; A!B1 holds
// B!A1*10+C!A1, B!B1 OnC+A!A1 (OnC a workbook name for C!$A$1), and A!B2 and C!B2 Here*2, each
// reading the name Here local to its own sheet (A!$A$1 on A, C!$A$1 on C). Each sheet goes to
// each place; what names a sheet must still name it in the saved file and after loading it.
TEST(SheetMoves, EveryPlaceIsReachedAndWhatNamesASheetGoesWithIt)
{
    const struct {
        int from;
        int to;
        Names order;
    } moves[] = {
        {0, 0, {"A", "B", "C"}}, {0, 1, {"B", "A", "C"}}, {0, 2, {"B", "C", "A"}},
        {1, 0, {"B", "A", "C"}}, {1, 1, {"A", "B", "C"}}, {1, 2, {"A", "C", "B"}},
        {2, 0, {"C", "A", "B"}}, {2, 1, {"A", "C", "B"}}, {2, 2, {"A", "B", "C"}},
    };
    for (const auto& m : moves) {
        const std::string move = std::to_string(m.from) + " to " + std::to_string(m.to);
        xq_document* doc = doc_load(XQ_TEST_DATA_DIR "/lo-sheets-abc.xlsx");
        ASSERT_NE(doc, nullptr) << last_message();
        wb_shift_sheet(doc_get_workbook(doc), m.from, m.to);
        EXPECT_EQ(sheet_names(doc_get_workbook(doc)), m.order) << move;
        const api_test::scratch_file file("sheet-moves.xlsx");
        ASSERT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
        doc_release(doc);

        // The saved file: the selected flag on B's part, local names counting the sheets anew.
        for (const std::string& name : m.order) {
            const std::string entry = sheet_entry(file.path(), name);
            ASSERT_FALSE(entry.empty()) << move << " " << name;
            const std::string sheet = entry_text(file.path(), entry);
            EXPECT_EQ(sheet.find("tabSelected=\"1\"") != std::string::npos, name == "B") << move << " " << name;
        }
        const std::string book = entry_text(file.path(), "xl/workbook.xml");
        const std::regex local(R"re(<definedName name="Here" localSheetId="(\d)">(\w)!)re");
        int locals = 0;
        for (auto it = std::sregex_iterator(book.begin(), book.end(), local); it != std::sregex_iterator(); ++it, ++locals)
            EXPECT_EQ(m.order.at(std::stoul((*it)[1])), (*it)[2].str()) << move << ": " << book;
        EXPECT_EQ(locals, 2) << move << ": " << book;

        xq_document* loaded = doc_load(file.path().c_str());
        ASSERT_NE(loaded, nullptr) << last_message();
        xq_workbook* wb = doc_get_workbook(loaded);
        const Names order = sheet_names(wb);
        EXPECT_EQ(order, m.order) << move;
        EXPECT_EQ(wb_get_active_sheet(wb), index_of(order, "B")) << move;
        const auto formula = [&](const char* sheet, int row, int col) {
            const char* text = ws_get_formula_expr(wb_get_sheet(wb, index_of(order, sheet)), row, col);
            return std::string(text ? text : "(none)");
        };
        EXPECT_EQ(formula("A", 1, 2), "B!A1*10+C!A1") << move;
        EXPECT_EQ(formula("B", 1, 2), "OnC+A!A1") << move;
        EXPECT_EQ(formula("A", 2, 2), "Here*2") << move;
        EXPECT_EQ(formula("C", 2, 2), "Here*2") << move;
        ASSERT_EQ(wb_defined_name_num(wb), 3) << move;
        for (int i = 0; i < 3; ++i) {
            const std::string name = wb_get_defined_name(wb, i, nullptr);
            const std::string expression = wb_get_defined_name_expr(wb, i);
            const char* scope = wb_get_local_name(wb, i);
            if (name == "OnC") {
                EXPECT_EQ(expression, "C!$A$1") << move;
                EXPECT_EQ(scope, nullptr) << move;
            } else {
                ASSERT_NE(scope, nullptr) << move << " " << name;
                EXPECT_EQ(expression, std::string(scope) + "!$A$1") << move;
            }
        }
        doc_release(loaded);
    }
}
