#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/general_error.h"
#include "mta/table/style/num_fmt.h"
#include "number_format/number_format.h"

namespace {

using xq::mta::num_fmt_t;
using xq::numfmt::number_format_t;

// Parses a code the way a loaded file would reach the parser; only numfmt_error may leave it.
void parse_without_crash(const std::string& code, num_fmt_t& table)
{
    try {
        number_format_t f(code);
        if (f.is_valid()) {
            for (double v : {-1.5, 0.0, 2.0, 1e300})
                (void)f.get_format_type(v);
        }
    } catch (const xq::numfmt::numfmt_error&) {
    }
    try {
        const int32_t id = table.add(code);
        if (id >= num_fmt_t::first_custom_id) {
            (void)table.is_datetime(code, -1);
            (void)table.is_datetime(code, 0);
        }
    } catch (const xq::numfmt::numfmt_error&) {
    }
}

TEST(NumfmtHostile, RandomAndMutatedCodes)
{
    static const std::string_view fragments[] = {
        "0", "#", "?", ".", ",", "%", "/", ";", "@", "E+", "E-", "e", "General", "[", "]", "[Red]", "[h]",
        "[mm]", "[ss]", "[>=1]", "[<", "[$", "[DBNum1]", "[color9]", "\"", "\\", "_", "*", "y", "yyyy", "m",
        "mmmmmm", "d", "h", "s", "a/p", "AM/PM", "aaa", "b", "g", " ", "-", "1", "16", "\xE4\xB8\x8A",
        "\xFF", "\xC3", "\xED\xA0\x80", "\xF0\x9F\x98\x80", std::string_view("\0", 1),
    };
    std::mt19937 rng(20240517u);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };

    std::vector<std::string> codes;
    for (int i = 0; i < 300; ++i) {
        std::string code;
        const size_t parts = 1 + pick(12);
        for (size_t k = 0; k < parts; ++k)
            code += std::string(fragments[pick(std::size(fragments))]);
        codes.push_back(std::move(code));
    }
    for (int i = 0; i < 300; ++i) {
        std::string code(num_fmt_t::get_builtin_numfmt_code(static_cast<int32_t>(pick(50))));
        const size_t edits = 1 + pick(4);
        for (size_t k = 0; k < edits; ++k) {
            const size_t at = code.empty() ? 0 : pick(code.size() + 1);
            const char byte = static_cast<char>(rng() & 0xFF);
            switch (pick(3)) {
            case 0: code.insert(at, 1, byte); break;
            case 1:
                if (at < code.size())
                    code.erase(at, 1);
                break;
            default:
                if (at < code.size())
                    code[at] = byte;
                break;
            }
        }
        codes.push_back(std::move(code));
    }

    num_fmt_t table;
    for (const std::string& code : codes)
        parse_without_crash(code, table);
    for (auto [id, code] : table.sorted_numfmts())
        EXPECT_EQ(table.get(code), id);
}

TEST(NumfmtHostile, LongCodesParseInOnePass)
{
    // Each shape would take quadratic time with a naive rescan; at this length that is a hang.
    constexpr size_t n = 400000;
    auto repeat = [](const std::string& unit) {
        std::string s;
        while (s.size() < n)
            s += unit;
        return s;
    };
    const std::string shapes[] = {
        repeat("["),          // no closing bracket after any of them
        repeat("\" "),        // quotes pair up one after another
        repeat("s "),         // every seconds run looks back for a month
        repeat("m"),          // one long month run
        repeat("0;"),         // far too many sections
        repeat("?/1\"0\""),   // a denominator made of many literals
        "?/" + repeat("1\"0\""),
        repeat("0") + ".",
        repeat("#,") + "0",
        repeat("[<1]"),
        "[h]:" + repeat("[h]"),
        "yyyy " + repeat("0"),
    };
    num_fmt_t table;
    for (const std::string& code : shapes)
        parse_without_crash(code, table);
}

} // namespace
