#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/xml/namespace_scope.h"
#include "common/include/xml/xml_node.h"
#include "mta/table/style/color.h"
#include "mta/table/style/font.h"
#include "mta/table/utils/table_definition/auto_filter.h"
#include "xqsheet/core/components/include/icon_set.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/core/components/include/sheet_properties.h"
#include "xqsheet/core/components/include/sheet_protection.h"
#include "xqsheet/core/components/include/worksheet_data.h"
#include "xqsheet/parts/xml_namespaces.h"

namespace xq {

class worktable_t;
class xml_part_t;

// The base of every part reader: the dispatch of parse nodes to members, the tree helpers, and
// the readers of elements that several parts share.
//
// The shared readers act on an element at its first call. An element with children comes back
// closed after them; a reader tells that call from the only call of a childless element by the
// status the parser stored for the first one, so the readers answer 1 at the start of every
// element they act upon, and the readers above them must pass that status on unchanged.
class shared_xml_assignment {
public:
    using node_t = xml::sxml::xml_node_t;
    using status_t = xml::sxml::status_t;

    shared_xml_assignment() = default;
    virtual ~shared_xml_assignment();

    // Depth of the node, the document element being 1; 0 for no node.
    static std::int32_t node_level(const node_t* node) noexcept;
    // The node's ancestor at depth level (the node itself at its own depth); null when level is
    // 0 or deeper than the node.
    static const node_t* parent_level(const node_t* node, std::int32_t level) noexcept;

    // Page and print settings.
    status_t assignment_printOptions(const node_t* node, print_options& options) const;
    status_t assignment_pageMargins(const node_t* node, page_margins& margins) const;
    status_t assignment_pageSetup(const node_t* node, page_setup& setup) const;
    status_t assignment_headerFooter(const node_t* node, header_footer& record) const;
    status_t assignment_pageBreak(const node_t* node, std::map<std::int32_t, page_break>& breaks) const;
    status_t assignment_drawingHF(const node_t* node, std::unique_ptr<drawing_HF>& record) const;

    // Sheet views and sheet-level properties.
    status_t assignment_sheetViews(const node_t* node, std::vector<sheet_view>& views) const;
    status_t assignment_pane(const node_t* node, std::optional<view_pane>& pane) const;
    status_t assignment_selection(const node_t* node, view_selection& selection) const;
    status_t assignment_sheetPr(worktable_t& worktable, const node_t* node, std::unique_ptr<sheet_prop>& prop) const;
    status_t assignment_sheetFormatPr(const node_t* node, std::unique_ptr<sheet_format_prop>& prop) const;
    status_t assignment_sheetProtection(const node_t* node, sheet_protection& protection) const;
    status_t assignment_phoneticPr(const node_t* node, std::unique_ptr<mta::phonetic_prop>& prop) const;

    // Filters, sorting, colours, run properties and icon sets.
    status_t assignment_autoFilter(const node_t* node, std::unique_ptr<mta::auto_filter_t>& filter) const;
    status_t assignment_autoFilter_filterColumn(const node_t* node, std::vector<mta::filter_column_t>& columns) const;
    status_t assignment_sortState(const node_t* node, std::unique_ptr<mta::sort_state_t>& state) const;
    status_t assign_element_color(const node_t* node, color_t& color) const;
    status_t assignment_richtext_rPr(const node_t* node, mta::font_t& font) const;
    status_t assign_element_iconSet(const node_t* node, icon_set& record) const;

    // Where the reading of a sheet's embedded objects stands between nodes.
    struct ole_objects_reading {
        // The number of objects read before the compatibility block being read began, and the
        // first of them that may be a choice still waiting for its fallback.
        std::size_t block_start = 0;
        std::size_t open_choice = 0;
        // The object, or the fallback copy, that the properties and anchor read next belong to.
        ole_object* current = nullptr;
        // The position of the object of each shape, so that a second object of one is known at once.
        std::unordered_map<std::int32_t, std::size_t> shapes;
        // The bindings in scope at the parent of the node being read, which a choice's required
        // prefixes are looked up in.
        xml::sxml::namespace_scope scope;
    };

    // Embedded objects with their anchors, pivot areas and web-publishing items.
    status_t assignment_oleObjects(const node_t* node, std::vector<ole_object>& objects,
                                   ole_objects_reading& reading) const;
    status_t assign_element_anchor(const node_t* node, mta::Anchor& anchor) const;
    status_t assignment_pivotArea(const node_t* node, std::unique_ptr<pivot_area>& area) const;
    status_t assignment_webPublishItems(const node_t* node, std::vector<web_publish_item>& items) const;

protected:
    // One entry of a reader's dispatch table: an element name and the member that reads it.
    template <class Member>
    struct dispatch_entry {
        std::string_view name;
        Member member;
    };

    // Hands the node to the member of the first entry named like the key node (in uri), and
    // answers its status; 2 without a key node or a matching entry.
    template <class Reader, class Member, std::size_t N>
    static status_t dispatch_(Reader& reader, const node_t* key, const node_t* node,
                              const std::array<dispatch_entry<Member>, N>& table,
                              std::string_view uri = ns::main)
    {
        if (key) {
            for (const auto& entry : table)
                if (element_is(key, entry.name, uri))
                    return std::invoke(entry.member, reader, node);
        }
        return xml::sxml::leave;
    }

    // Position of the first of the names that the element bears in uri; N when it bears none.
    template <std::size_t N>
    static std::size_t element_index_(const node_t* node, const std::array<std::string_view, N>& names,
                                      std::string_view uri = ns::main) noexcept
    {
        std::size_t at = 0;
        while (at < N && !element_is(node, names[at], uri))
            ++at;
        return at;
    }

    // Keeps the element below the document element that holds the node (an extension list) in
    // the part, once it closes, as a copy below a copy of the document element, whose bindings
    // the prefixes inside may use; until then the element stays in the parse.
    static status_t keep_closed_list_(const node_t* node, xml_part_t& part);

    // Whether the node has not been answered yet: its first call.
    static bool first_delivery_(const node_t* node) noexcept { return node->status == xml::sxml::leave; }

    // The properties a font element or run property element sets.
    enum class font_property { b, i, strike, outline, shadow, condense, extend, charset, family, sz, u, scheme,
                               vertAlign, name };
    // Sets one property from the element's val, null when absent: a flag element alone switches
    // its flag on and underlining alone is single; a name, scheme or vertical alignment without
    // val changes nothing; a val that does not convert (or a number without it) is dropped with a
    // warning naming the element.
    static void set_font_property_(const node_t* node, mta::font_t& font, font_property which, const char* val);

    // Whether this is the closed call of an element acted upon at its start.
    static bool is_second_call_(const node_t* node) noexcept
    {
        return node->closed && node->status != xml::sxml::leave;
    }
};

} // namespace xq
