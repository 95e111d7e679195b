/*
 * Tests the built-in function table: the number each name maps to, found without regard to case
 * but only for exact names; the reverse lookup from number to name; the map's size and categories;
 * and lookups from several threads at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "mta/formula/formula_function.h"

namespace {

using namespace xq::mta::formula;

TEST(FunctionTable, NamesGiveTheirListNumbers)
{
    // Lookup ignores case and nothing else: a suffix, a trailing space, a brace or bytes outside
    // plain ASCII give 0, as does the empty name.
    const std::vector<std::pair<std::string, int>> cases = {
        {"sum", 420}, {"Sum", 420}, {"SUM", 420},   {"TRUE", 452},     {"FALSE", 158},
        {"NOW", 321}, {"PI", 347},  {"ABS", 1},     {"ZTEST", 489},    {"Z.TEST", 488},
        {"LOG10", 273}, {"SYD", 429}, {"AGGREGATE", 8}, {"ADDRESS", 9}, {"STOCKHISTORY", 410},
        {"STDEV", 411}, {"switch", 428}, {"forecast.ets", 176},
        // Newer functions follow the list's first 489, in alphabetical order.
        {"ANCHORARRAY", 490}, {"lambda", 499}, {"WRAPROWS", 513},
        {"SUM_X", 0}, {"SUM{", 0}, {"", 0}, {"NOSUCH", 0}, {"SUM ", 0}, {"s\xc3\xbcm", 0},
    };
    for (const auto& [name, opcode] : cases)
        EXPECT_EQ(formula_function::function_opcode(name), opcode) << name;
}

TEST(FunctionTable, MapHoldsOneEntryPerNameWithFirstRowKept)
{
    const auto& map = buildin_func::buildin_functions();
    EXPECT_EQ(map.size(), 513u);
    const auto& sw = map.at("SWITCH");
    EXPECT_EQ(sw.opcode, 428);
    EXPECT_EQ(sw.category, 6);
    EXPECT_EQ(map.at("BETA.DIST").category, 1);
    EXPECT_EQ(map.at("XOR").category, 2);
    EXPECT_EQ(map.at("FORECAST.LINEAR").category, 3);
    EXPECT_EQ(map.at("TEXTJOIN").category, 4);
    EXPECT_EQ(map.at("XMATCH").category, 6);
    EXPECT_EQ(map.at("SUM").category, 0);

    // Every number 1..513 belongs to exactly one name.
    std::vector<int> seen(514, 0);
    for (const auto& [name, info] : map)
        ++seen.at(info.opcode);
    for (int op = 1; op <= 513; ++op)
        EXPECT_EQ(seen[op], 1) << op;
}

TEST(FunctionTable, NameOfNumber)
{
    EXPECT_EQ(formula_function::get_function_name(420), "SUM");
    EXPECT_EQ(formula_function::get_function_name(1), "ABS");
    EXPECT_EQ(formula_function::get_function_name(489), "ZTEST");
    EXPECT_EQ(formula_function::get_function_name(513), "WRAPROWS");
    // 0, numbers past 513, negatives and very large values give the empty name.
    for (int op : {0, 514, -1, 1 << 30})
        EXPECT_EQ(formula_function::get_function_name(op), "") << op;
}

TEST(FunctionTableThreads, ConcurrentLookups)
{
    std::vector<std::thread> threads;
    std::vector<int> results(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&results, i] {
            int sum = 0;
            for (int n = 0; n < 1000; ++n)
                sum += formula_function::function_opcode("vlookup") == 470;
            results[i] = sum;
        });
    for (auto& t : threads)
        t.join();
    for (int r : results)
        EXPECT_EQ(r, 1000);
}

} // namespace
