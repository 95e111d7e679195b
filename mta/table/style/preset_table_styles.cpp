/*
 * Builds, once and on first use, the 60 preset table style names, TableStyleLight1 to 21,
 * TableStyleMedium1 to 28 and TableStyleDark1 to 11, in that order, and a set over them for
 * membership tests.
 */
#include <string>
#include <utility>

#include "mta/table/style/builtin_styles.h"

namespace xq::mta {

const std::vector<std::string>& preset_table_style_names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [kind, count] : {std::pair{"Light", 21}, {"Medium", 28}, {"Dark", 11}}) {
            for (int n = 1; n <= count; ++n)
                v.push_back(std::string("TableStyle") + kind + std::to_string(n));
        }
        return v;
    }();
    return names;
}

const std::unordered_set<std::string_view>& preset_table_styles()
{
    // The set holds views into the static vector, which lives until the program ends, so the views
    // never dangle.
    static const std::unordered_set<std::string_view> set(preset_table_style_names().begin(),
                                                          preset_table_style_names().end());
    return set;
}

} // namespace xq::mta
