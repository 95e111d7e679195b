#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"
#include "xqsheet/parts/internal/include/pass_through_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

constexpr std::string_view link_path_type =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/externalLinkPath";

// A link that names no workbook: its book is the empty document "about:blank". It holds a place
// in the list formulas count by, in a form other programs read (an entry without id, or a link
// without a book's path, they refuse).
constexpr std::string_view empty_link =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<externalLink xmlns=\""
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><externalBook xmlns:r=\"http://schemas."
    "openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId1\"/></externalLink>";

bool is_link(const xml_part_t& part)
{
    return part.get_kind() == external_workbook_part_t::kind;
}

} // namespace

std::vector<const xml_part_t*> workbook_t::external_links() const
{
    // Read links by the ids they were read under; the empty links made on loading have none,
    // and take the empty entries in order.
    std::unordered_map<std::string_view, const xml_part_t*> by_id;
    std::vector<const xml_part_t*> empty;
    for (const auto& child : part_().get_child_parts())
        if (is_link(*child)) {
            if (*child->get_original_read_id())
                by_id.try_emplace(child->get_original_read_id(), child.get());
            else
                empty.push_back(child.get());
        }
    std::vector<const xml_part_t*> links;
    std::unordered_set<const xml_part_t*> listed;
    std::size_t next_empty = 0;
    for (const std::string& id : m_data.external_references) {
        const xml_part_t* link = nullptr;
        if (id.empty()) {
            link = next_empty < empty.size() ? empty[next_empty++] : nullptr;
        } else if (const auto found = by_id.find(id); found != by_id.end()) {
            link = found->second;
        }
        links.push_back(link);
        listed.insert(link);
    }
    for (const auto& child : part_().get_child_parts())
        if (is_link(*child) && !listed.contains(child.get()))
            links.push_back(child.get());
    return links;
}

void workbook_t::keep_places_of_missing_links__()
{
    std::unordered_set<std::string_view> read;
    for (const auto& child : part_().get_child_parts())
        if (is_link(*child))
            read.insert(child->get_original_read_id());
    std::vector<std::string>& entries = m_data.external_references;
    // Each place kept is a part: a list of empty entries costs no more than the parts a package may have.
    const auto missing = std::count_if(entries.begin(), entries.end(), [&read](const std::string& id) {
        return id.empty() || !read.contains(id);
    });
    if (static_cast<std::uint64_t>(missing) > get_load_limits().max_parts)
        throw loading_error("Too many parts in the package.");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].empty() && read.contains(entries[i]))
            continue;
        const std::string fault =
            entries[i].empty() ? "has no relationship id" : "names " + entries[i] + ", which leads to no link part";
        runtime_message::get().add_msg("The workbook's external reference " + std::to_string(i + 1) + " " + fault +
                                       ": a link naming no workbook takes its place, so that the links after it "
                                       "keep their numbers.");
        entries[i].clear();
        xml_part_t* link = part_().create_child_part(part_constants_of(external_workbook_part_t::kind).relationship_type,
                                                     nullptr);
        std::memcpy(link->alloc_data_buffer(empty_link.size()), empty_link.data(), empty_link.size());
        link->rels_items().push_back({false, std::string(link_path_type), "rId1", "about:blank"});
    }
}

} // namespace xq
