#include <cctype>
#include <string>
#include <vector>

#include "components_support.h"

using components_test::document;

namespace {

// Every sheet's position by its name in other letter cases and by its worksheet, and names that
// are no sheet's not found.
void expect_found(const xq::workbook_t& workbook, const std::vector<std::string>& names, const std::vector<std::string>& gone)
{
    ASSERT_EQ(workbook.get_worksheet_count(), names.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        std::string upper = names[at];
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(workbook.get_worksheet_index(std::string_view(names[at])), static_cast<std::int64_t>(at)) << names[at];
        EXPECT_EQ(workbook.get_worksheet_index(std::string_view(upper)), static_cast<std::int64_t>(at)) << upper;
        EXPECT_EQ(workbook.get_worksheet_index(workbook.get_worksheet(at)), static_cast<std::int64_t>(at)) << names[at];
    }
    for (const std::string& name : gone)
        EXPECT_EQ(workbook.get_worksheet_index(std::string_view(name)), -1) << name;
}

} // namespace

// The index of sheet names follows each deletion (first, middle, last, by name in another case)
// and rename, so a lookup never finds a sheet at the place it had.
TEST(SheetLookups, DeletionsAndRenamesKeepEverySheetFoundByName)
{
    document doc;
    xq::workbook_t& workbook = doc.workbook;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"})
        ASSERT_NE(workbook.add_worksheet(name, UINT64_MAX), nullptr) << name;
    expect_found(workbook, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}, {});

    ASSERT_TRUE(workbook.delete_sheet(std::uint64_t{1}));
    expect_found(workbook, {"Alpha", "Gamma", "Delta", "Epsilon", "Zeta"}, {"Beta"});
    ASSERT_TRUE(workbook.delete_sheet(std::string_view("dELTA")));
    expect_found(workbook, {"Alpha", "Gamma", "Epsilon", "Zeta"}, {"Delta"});
    ASSERT_TRUE(workbook.delete_sheet(std::uint64_t{3}));
    ASSERT_TRUE(workbook.delete_sheet(std::uint64_t{0}));
    expect_found(workbook, {"Gamma", "Epsilon"}, {"Alpha", "Zeta"});

    ASSERT_TRUE(workbook.rename_worksheet(0, "Beta"));
    expect_found(workbook, {"Beta", "Epsilon"}, {"Gamma"});
    EXPECT_EQ(workbook.add_worksheet("BETA", UINT64_MAX), nullptr);
    ASSERT_NE(workbook.add_worksheet("Gamma", 0), nullptr);
    expect_found(workbook, {"Gamma", "Beta", "Epsilon"}, {"Alpha"});
}
