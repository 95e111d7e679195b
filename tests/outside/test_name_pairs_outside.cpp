/*
 * Passes every name pair to a LibreOffice script and checks that it answers one line per pair, in
 * the same order, saying "joined" or "apart" as each pair's joined flag does.
 */
#include "outside/outside_tools.h"

#include <sstream>
#include <string>
#include <vector>

#include "api/name_pairs.h"

namespace {

// LibreOffice joins or keeps apart each pair of names as the library does (the library's side is
// NamesInEveryCase.PairsAreJoinedOrKeptApartByEveryCall).
TEST(LibreOfficeTells, NamePairsApartAsTheLibraryDoes)
{
    XQ_NEED_LIBREOFFICE();
    std::vector<std::string> args;
    // The two names of each pair go in side by side, so the arguments alternate first and second
    // names.
    for (const names_test::name_pair& pair : names_test::name_pairs) {
        args.emplace_back(pair.first);
        args.emplace_back(pair.second);
    }
    const outside_test::run_result asked = outside_test::run_check("libreoffice_name_pairs.py", args);
    // A status of 2 skips the test with the script's output rather than failing it.
    if (asked.status == 2)
        GTEST_SKIP() << asked.output;
    ASSERT_EQ(asked.status, 0) << asked.output;
    std::istringstream lines(asked.output);
    for (const names_test::name_pair& pair : names_test::name_pairs) {
        std::string verdict;
        // Verdicts are matched to pairs by position; too few lines fails the test.
        ASSERT_TRUE(std::getline(lines, verdict)) << asked.output;
        EXPECT_EQ(verdict, pair.joined ? "joined" : "apart") << pair.first << " / " << pair.second;
    }
}

} // namespace
