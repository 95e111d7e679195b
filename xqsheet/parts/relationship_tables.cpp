/*
 * Answers which relationship type names which part kind, and which kinds may sit under which
 * parent. A constant list pairs each child kind with one allowed parent and says whether that
 * parent may hold several of it; a kind with several parents appears once per parent. Two maps are
 * built on first use: one from relationship type to kind, filled from part_constants_of, and one
 * from child kind to its pairs. The part_container statics answer from these maps, and create_part
 * uses them to refuse or reuse parts.
 */
#include <array>
#include <string_view>
#include <unordered_map>

#include "xqsheet/parts/part_constants.h"
#include "xqsheet/parts/subpart_container.h"

namespace xq {

namespace {

// Kind numbers here are rows of the part_constants table. For example, child 19 (DrawingsPart)
// appears with parents 44, 45 and 17.
struct relationship_pair {
    int child;
    int parent; // 0 is the package root
    bool multiple;
};

// In child-kind order.
constexpr std::array<relationship_pair, 95> relationship_pairs{{
    {1, 0, false},
    {2, 1, true},
    {3, 2, false},
    {4, 1, false},
    {5, 1, false},
    {6, 1, false},
    {7, 1, false},
    {8, 1, false},
    {9, 1, false},
    {10, 9, true},
    {11, 1, false},
    {12, 1, false},
    {13, 1, true},
    {14, 19, true},
    {14, 45, true},
    {15, 1, false},
    {16, 1, false},
    {17, 1, true},
    {18, 44, true},
    {18, 45, true},
    {19, 44, true},
    {19, 45, true},
    {19, 17, false}, // a chartsheet holds its chart through a drawing
    {20, 19, true},
    {21, 20, false},
    {22, 44, true},
    {22, 45, true},
    {23, 20, false},
    {24, 20, true},
    {25, 20, true},
    {26, 19, true},
    {27, 19, true},
    {28, 27, false},
    {29, 19, true},
    {30, 19, true},
    {31, 19, true},
    {32, 44, true},
    {32, 45, true},
    {33, 44, true},
    {33, 45, true},
    {34, 33, true},
    {35, 41, true},
    {36, 28, false},
    {37, 36, false},
    {38, 28, true},
    {39, 28, false},
    {40, 39, false},
    {41, 44, true},
    {41, 45, true},
    {42, 28, false},
    {43, 19, true},
    {44, 1, true},
    {45, 44, true},
    {46, 44, true},
    {46, 45, true},
    {47, 44, true},
    {47, 45, true},
    {48, 47, true},
    {48, 1, true}, // workbooks relate their pivot-cache definitions directly
    {49, 48, false},
    {50, 44, false},
    {50, 45, false},
    {51, 44, true},
    {51, 45, true},
    {52, 51, true},
    {53, 44, true},
    {53, 45, true},
    {54, 44, true},
    {54, 45, true},
    {55, 44, false},
    {55, 45, false},
    {56, 44, true},
    {56, 45, true},
    {57, 44, true},
    {57, 45, true},
    {58, 1, true},
    {59, 1, true},
    {60, 1, false},
    {61, 1, false},
    {62, 61, false},
    {63, 1, true},
    {64, 1, true},
    {65, 1, true},
    {66, 65, false},
    {67, 1, true},
    {68, 1, true},
    {69, 1, false},
    {70, 0, false},
    {71, 0, false},
    {72, 0, false},
    {73, 72, true},
    {74, 0, false},
    {75, 0, false},
    {76, 0, false},
    {77, 0, false},
}};

const std::unordered_map<std::string_view, int>& part_type_table()
{
    // Built once, on the first call, under the language's rule for function-local statics. The
    // keys view static literals, and if two rows shared a type, emplace would keep the lower kind.
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> t;
        for (int kind = 1; kind <= last_part_kind; ++kind)
            t.emplace(part_constants_of(kind).relationship_type, kind);
        return t;
    }();
    return table;
}

const std::unordered_multimap<int, relationship_prop>& relationship_table()
{
    static const std::unordered_multimap<int, relationship_prop> table = [] {
        std::unordered_multimap<int, relationship_prop> t;
        for (const auto& pair : relationship_pairs)
            t.emplace(pair.child, relationship_prop{pair.parent, pair.multiple});
        return t;
    }();
    return table;
}

const relationship_prop* find_pair(int child, int parent)
{
    // equal_range yields every pair listed for the child. For child 19 it gives parents 44, 45 and
    // 17, so find_pair(19, 17) finds the chartsheet pair, whose multiple is false.
    auto [first, last] = relationship_table().equal_range(child);
    for (auto it = first; it != last; ++it)
        if (it->second.parent == parent)
            return &it->second;
    return nullptr;
}

} // namespace

int part_container::which_part(std::string_view relationship_type)
{
    auto it = part_type_table().find(relationship_type);
    // Returns 0 for an unknown type; because kinds start at 1, 0 never names a real kind.
    return it == part_type_table().end() ? 0 : it->second;
}

bool part_container::belong_to(int child, int parent)
{
    return find_pair(child, parent) != nullptr;
}

bool part_container::is_multiple(int child, int parent)
{
    const relationship_prop* pair = find_pair(child, parent);
    // A pair that is not listed counts as neither allowed nor multiple.
    return pair && pair->multiple;
}

std::string_view part_container::get_part_name(int kind)
{
    return kind >= 1 && kind <= last_part_kind ? part_constants_of(kind).name : std::string_view();
}

} // namespace xq
