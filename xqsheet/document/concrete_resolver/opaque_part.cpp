#include "xqsheet/document/concrete_resolver/opaque_part.h"

#include <vector>

#include "xqsheet/document/concrete_resolver/package_names.h"

namespace xq {

namespace {

std::vector<std::string_view> components_of(std::string_view folder)
{
    std::vector<std::string_view> parts;
    while (!folder.empty()) {
        const std::size_t slash = folder.find('/');
        parts.push_back(folder.substr(0, slash));
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(slash + 1);
    }
    return parts;
}

// The path that leads from one folder of the package to another: "../drawings" from
// xl/chartsheets to xl/drawings.
std::string relative_folder(std::string_view from, std::string_view to)
{
    const auto a = components_of(from);
    const auto b = components_of(to);
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    std::string path;
    auto add = [&](std::string_view c) {
        if (!path.empty())
            path += '/';
        path += c;
    };
    for (std::size_t i = common; i < a.size(); ++i)
        add("..");
    for (std::size_t i = common; i < b.size(); ++i)
        add(b[i]);
    return path.empty() ? "." : path;
}

std::string_view stem_of(std::string_view entry)
{
    const std::size_t slash = entry.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

// A part whose name the save does not keep goes beside its parent under a plain stem, so that
// the name generated for it holds nothing of the one it was read with.
detail::opaque_part_names names_of(std::string_view relationship_type, std::string_view entry,
                                   std::string_view parent_folder)
{
    if (!is_kept_part_name(entry))
        return {std::string(relationship_type), ".", "part"};
    return {std::string(relationship_type), relative_folder(parent_folder, folder_of(entry)),
            std::string(stem_of(entry))};
}

part_constants constants_of(const detail::opaque_part_names& names)
{
    return {"OpaquePart", names.relationship_type.c_str(), nullptr, names.folder.c_str(), names.base_name.c_str(),
            nullptr, ""};
}

} // namespace

opaque_part_t::opaque_part_t(xml_part_t* parent, std::string_view relationship_type, std::string_view entry,
                             std::string_view parent_folder)
    : detail::opaque_part_names(names_of(relationship_type, entry, parent_folder)),
      xml_part_t(parent, constants_of(*this))
{
    set_kind(0);
    generate_target();
}

opaque_part_t::~opaque_part_t() = default;

} // namespace xq
