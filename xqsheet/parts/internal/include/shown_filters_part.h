#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/xml/xml_node.h"

#include "xqsheet/parts/internal/include/kept_tree_part.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

// A sheet's slicers part or timelines part: the slicers (timelines) the sheet shows, each an
// entry naming itself and its cache by the cache's name. Carried as its bytes until a cache goes
// that some of its entries name; then it holds its parse tree without them.
class shown_filters_part_t : public kept_tree_part_t {
public:
    // Names of caches, or of slicers and timelines.
    using names_t = std::set<std::string, std::less<>>;

    // uri: the namespace of the part's vocabulary; entry: the local name of its entries.
    shown_filters_part_t(xml_part_t* parent, const part_constants& constants, std::string_view uri,
                         std::string_view entry);
    ~shown_filters_part_t() override;

    // The names of the entries by the names of the caches they name, one for each entry (empty
    // for one without a name).
    using shown_t = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Takes out the entries naming one of the caches and adds their names to taken. A part all of
    // whose entries name those caches is left as it was and answers true: it goes whole. One whose
    // bytes are no well-formed XML is left as it was, with a warning.
    bool drop_entries_of(const names_t& caches, names_t& taken);
    // What its entries show, read once and kept up to date; null when its bytes are no
    // well-formed XML.
    const shown_t* shown();

private:
    // The entries of a tree by the names of the caches they name.
    using entries_t = std::unordered_map<std::string, std::vector<xml::sxml::xml_node_t*>>;

    entries_t index_entries_(xml::sxml::xml_node_t* root) const;
    // Takes the entries naming those caches out of the tree.
    void take_out_entries_(const names_t& caches);

    std::string_view m_entry;
    shown_t m_shown;
    // The number of entries, those naming no cache too: a drop taking them all needs no parse.
    std::size_t m_count = 0;
    // The entries of the kept tree, once the part keeps one: a drop visits the entries it takes out,
    // not every entry of the part.
    entries_t m_entries;
    enum class read_t { not_yet, read, unreadable } m_read = read_t::not_yet;
};

template <int Kind, const std::string_view& Uri, const std::string_view& Entry>
class shown_filters_part : public shown_filters_part_t {
public:
    static constexpr int kind = Kind;

    explicit shown_filters_part(xml_part_t* parent)
        : shown_filters_part_t(parent, part_constants_of(Kind), Uri, Entry)
    {
    }
};

inline constexpr std::string_view slicer_entry = "slicer";
inline constexpr std::string_view timeline_entry = "timeline";

using slicers_part_t = shown_filters_part<56, ns::x14, slicer_entry>;
using time_line_part_t = shown_filters_part<57, ns::x15, timeline_entry>;

// The part as a sheet's slicers or timelines part; null for a part of another kind.
shown_filters_part_t* as_shown_filters(xml_part_t& part);

} // namespace xq
