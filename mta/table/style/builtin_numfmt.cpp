/*
 * Holds the fixed table of built-in number format codes for ids 0 to 163 and derives two lookups
 * from a shorter list of the ids whose codes are distinct. Many ids repeat a lower id's code. Both
 * lookups are keyed by code text, and only the distinct ids are entered, so each code maps to its
 * lowest id. Both maps are built on the first call and keep their keys as views into the constant
 * code table.
 */
#include "mta/table/style/builtin_numfmt.h"

namespace xq::mta {

namespace {

constexpr std::array<std::string_view, builtin_numfmt_count> codes = {
    "General", // 0
    "0", // 1
    "0.00", // 2
    "#,##0", // 3
    "#,##0.00", // 4
    "\"$\"#,##0_);(\"$\"#,##0)", // 5
    "\"$\"#,##0_);[Red](\"$\"#,##0)", // 6
    "\"$\"#,##0.00_);(\"$\"#,##0.00)", // 7
    "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)", // 8
    "0%", // 9
    "0.00%", // 10
    "0.00E+00", // 11
    "# ?/?", // 12
    "# ?\?/??", // 13
    "m/d/yyyy", // 14
    "d-mmm-yy", // 15
    "d-mmm", // 16
    "mmm-yy", // 17
    "h:mm AM/PM", // 18
    "h:mm:ss AM/PM", // 19
    "h:mm", // 20
    "h:mm:ss", // 21
    "m/d/yyyy h:mm", // 22
    "General", // 23 = 0
    "General", // 24 = 0
    "General", // 25 = 0
    "General", // 26 = 0
    "m/d/yyyy", // 27 = 14
    "m/d/yyyy", // 28 = 14
    "m/d/yyyy", // 29 = 14
    "m/d/yyyy", // 30 = 14
    "m/d/yyyy", // 31 = 14
    "h:mm:ss", // 32 = 21
    "h:mm:ss", // 33 = 21
    "h:mm:ss", // 34 = 21
    "h:mm:ss", // 35 = 21
    "m/d/yyyy", // 36 = 14
    "#,##0_);(#,##0)", // 37
    "#,##0_);[Red](#,##0)", // 38
    "#,##0.00_);(#,##0.00)", // 39
    "#,##0.00_);[Red](#,##0.00)", // 40
    "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", // 41
    "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)", // 42
    "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)", // 43
    "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)", // 44
    "mm:ss", // 45
    "[h]:mm:ss", // 46
    "mm:ss.0", // 47
    "##0.0E+0", // 48
    "@", // 49
    "m/d/yyyy", // 50 = 14
    "m/d/yyyy", // 51 = 14
    "m/d/yyyy", // 52 = 14
    "m/d/yyyy", // 53 = 14
    "m/d/yyyy", // 54 = 14
    "m/d/yyyy", // 55 = 14
    "m/d/yyyy", // 56 = 14
    "m/d/yyyy", // 57 = 14
    "m/d/yyyy", // 58 = 14
    "0", // 59 = 1
    "0.00", // 60 = 2
    "#,##0", // 61 = 3
    "#,##0.00", // 62 = 4
    "\"$\"#,##0_);(\"$\"#,##0)", // 63 = 5
    "\"$\"#,##0_);[Red](\"$\"#,##0)", // 64 = 6
    "\"$\"#,##0.00_);(\"$\"#,##0.00)", // 65 = 7
    "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)", // 66 = 8
    "0%", // 67 = 9
    "0.00%", // 68 = 10
    "# ?/?", // 69 = 12
    "# ?\?/??", // 70 = 13
    "m/d/yyyy", // 71 = 14
    "m/d/yyyy", // 72 = 14
    "d-mmm-yy", // 73 = 15
    "d-mmm", // 74 = 16
    "mmm-yy", // 75 = 17
    "h:mm", // 76 = 20
    "h:mm:ss", // 77 = 21
    "m/d/yyyy h:mm", // 78 = 22
    "mm:ss", // 79 = 45
    "[h]:mm:ss", // 80 = 46
    "mm:ss.0", // 81 = 47
    "General", // 82 = 0
    "General", // 83 = 0
    "General", // 84 = 0
    "General", // 85 = 0
    "General", // 86 = 0
    "General", // 87 = 0
    "General", // 88 = 0
    "General", // 89 = 0
    "General", // 90 = 0
    "General", // 91 = 0
    "General", // 92 = 0
    "General", // 93 = 0
    "General", // 94 = 0
    "General", // 95 = 0
    "General", // 96 = 0
    "General", // 97 = 0
    "General", // 98 = 0
    "General", // 99 = 0
    "General", // 100 = 0
    "General", // 101 = 0
    "General", // 102 = 0
    "General", // 103 = 0
    "General", // 104 = 0
    "General", // 105 = 0
    "General", // 106 = 0
    "General", // 107 = 0
    "General", // 108 = 0
    "General", // 109 = 0
    "General", // 110 = 0
    "General", // 111 = 0
    "General", // 112 = 0
    "General", // 113 = 0
    "General", // 114 = 0
    "General", // 115 = 0
    "General", // 116 = 0
    "General", // 117 = 0
    "General", // 118 = 0
    "General", // 119 = 0
    "General", // 120 = 0
    "General", // 121 = 0
    "General", // 122 = 0
    "General", // 123 = 0
    "General", // 124 = 0
    "General", // 125 = 0
    "General", // 126 = 0
    "General", // 127 = 0
    "General", // 128 = 0
    "General", // 129 = 0
    "General", // 130 = 0
    "General", // 131 = 0
    "General", // 132 = 0
    "General", // 133 = 0
    "General", // 134 = 0
    "General", // 135 = 0
    "General", // 136 = 0
    "General", // 137 = 0
    "General", // 138 = 0
    "General", // 139 = 0
    "General", // 140 = 0
    "General", // 141 = 0
    "General", // 142 = 0
    "General", // 143 = 0
    "General", // 144 = 0
    "General", // 145 = 0
    "General", // 146 = 0
    "General", // 147 = 0
    "General", // 148 = 0
    "General", // 149 = 0
    "General", // 150 = 0
    "General", // 151 = 0
    "General", // 152 = 0
    "General", // 153 = 0
    "General", // 154 = 0
    "General", // 155 = 0
    "General", // 156 = 0
    "General", // 157 = 0
    "General", // 158 = 0
    "General", // 159 = 0
    "General", // 160 = 0
    "General", // 161 = 0
    "General", // 162 = 0
    "General", // 163 = 0
};

// One distinct code: its id and the section type of each of its four places, given as integer
// values of numfmt::format_type.
struct distinct_code {
    int32_t id;
    // Cast one by one to numfmt::format_type when the section map is built.
    std::array<int32_t, 4> types;
};

// The ids whose codes no lower id has; every other id repeats one of them.
constexpr distinct_code distinct_codes[] = {
    {0, {2, 9, 9, 9}},
    {1, {3, 9, 9, 9}},
    {2, {3, 9, 9, 9}},
    {3, {3, 9, 9, 9}},
    {4, {3, 9, 9, 9}},
    {5, {3, 3, 9, 9}},
    {6, {3, 3, 9, 9}},
    {7, {3, 3, 9, 9}},
    {8, {3, 3, 9, 9}},
    {9, {3, 9, 9, 9}},
    {10, {3, 9, 9, 9}},
    {11, {3, 9, 9, 9}},
    {12, {3, 9, 9, 9}},
    {13, {3, 9, 9, 9}},
    {14, {4, 9, 9, 9}},
    {15, {4, 9, 9, 9}},
    {16, {4, 9, 9, 9}},
    {17, {4, 9, 9, 9}},
    {18, {5, 9, 9, 9}},
    {19, {5, 9, 9, 9}},
    {20, {5, 9, 9, 9}},
    {21, {5, 9, 9, 9}},
    {22, {6, 9, 9, 9}},
    {37, {3, 3, 9, 9}},
    {38, {3, 3, 9, 9}},
    {39, {3, 3, 9, 9}},
    {40, {3, 3, 9, 9}},
    {41, {3, 3, 11, 11}},
    {42, {3, 3, 11, 11}},
    {43, {3, 3, 11, 11}},
    {44, {3, 3, 11, 11}},
    {45, {5, 9, 9, 9}},
    {46, {5, 9, 9, 9}},
    {47, {5, 9, 9, 9}},
    {48, {8, 9, 9, 9}},
    {49, {11, 9, 9, 9}},
};

} // namespace

const std::array<std::string_view, builtin_numfmt_count>& builtin_numfmt_codes()
{
    // Returns the constant table itself with no bounds check, so callers index it by id directly.
    return codes;
}

const std::unordered_map<std::string_view, int32_t>& builtin_numfmt_code_id_map()
{
    // Built once by a static initialiser, which C++ runs only once even across threads; later
    // calls return the same map.
    static const auto map = [] {
        std::unordered_map<std::string_view, int32_t> m;
        // Only the distinct ids are entered, so no code is emplaced twice and each code maps to
        // its lowest id: "General" maps to 0, not 23, and "m/d/yyyy" maps to 14.
        for (const distinct_code& d : distinct_codes)
            m.emplace(codes[static_cast<size_t>(d.id)], d.id);
        return m;
    }();
    return map;
}

const std::unordered_map<std::string_view, fmtcode_section_types>& builtin_numfmt_code_section_types()
{
    static const auto map = [] {
        std::unordered_map<std::string_view, fmtcode_section_types> m;
        for (const distinct_code& d : distinct_codes) {
            fmtcode_section_types record{};
            // Copies all four places, including those after the last section.
            for (size_t i = 0; i < record.types.size(); ++i)
                record.types[i] = static_cast<numfmt::format_type>(d.types[i]);
            // Keyed like the id map by views into the code table, so a lookup with any equal text
            // finds the record.
            m.emplace(codes[static_cast<size_t>(d.id)], record);
        }
        return m;
    }();
    return map;
}

} // namespace xq::mta
