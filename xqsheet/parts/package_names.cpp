/*
 * Works out package entry names from their text alone. All splitting on "/" goes through
 * components_of, and normalising and relative targets build on that splitter and on folder_of.
 */
#include "xqsheet/parts/package_names.h"

#include <vector>

namespace xq {

namespace {

// Keeps empty components. "a/b" gives a and b, and "a//b/" gives a, empty, b, empty. An empty path
// gives one empty component, because the loop runs while at is at most the size.
std::vector<std::string_view> components_of(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

} // namespace

bool normalise_part_name(std::string_view path, std::string& out)
{
    // Backslashes become slashes before splitting, so "a\b" splits like "a/b".
    std::string slashed(path);
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    std::vector<std::string_view> kept;
    bool inside = true;
    for (std::string_view component : components_of(slashed)) {
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            // A ".." with nothing left to remove marks the result as outside and is dropped.
            // "../x/y" gives x/y and false, while "a/../b" gives b and true.
            if (kept.empty())
                inside = false;
            else
                kept.pop_back();
            continue;
        }
        kept.push_back(component);
    }
    out.clear();
    for (std::string_view component : kept) {
        if (!out.empty())
            out += '/';
        out += component;
    }
    return inside;
}

std::string_view folder_of(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

std::string_view extension_of(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    const std::string_view component = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Only the last component is searched, so a dot in a folder never counts: "x.tar.gz" gives gz,
    // and "a.b/c" gives none.
    const std::size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return component.substr(dot + 1);
}

bool ends_in_plus_xml(std::string_view type)
{
    return type.size() > 3 && type.ends_with("+xml");
}

std::string relationships_entry_of(std::string_view part_name)
{
    const std::string_view folder = folder_of(part_name);
    // At the package root the file is the whole name, so "a.xml" gives _rels/a.xml.rels.
    const std::string_view file = folder.empty() ? part_name : part_name.substr(folder.size() + 1);
    std::string entry(folder);
    if (!entry.empty())
        entry += '/';
    entry.append("_rels/").append(file).append(".rels");
    for (char& c : entry)
        if (c == '\\')
            c = '/';
    return entry;
}

std::string relative_target(std::string_view source, std::string_view target)
{
    const std::string_view from = folder_of(source);
    // An empty folder must give no components, since splitting it would yield one empty component
    // and an extra "../".
    const std::vector<std::string_view> from_parts = from.empty() ? std::vector<std::string_view>() : components_of(from);
    const std::vector<std::string_view> to_parts = components_of(target);
    std::size_t common = 0;
    // The last component of the target is its file name, never a folder to share.
    while (common < from_parts.size() && common + 1 < to_parts.size() && from_parts[common] == to_parts[common])
        ++common;
    // Example: from xl/worksheets/sheet1.xml to xl/worksheets/sheet2.xml, both folders are shared,
    // no "../" is added, and the result is sheet2.xml.
    std::string relative;
    for (std::size_t i = common; i < from_parts.size(); ++i)
        relative += "../";
    for (std::size_t i = common; i < to_parts.size(); ++i) {
        relative += to_parts[i];
        if (i + 1 < to_parts.size())
            relative += '/';
    }
    return relative;
}

} // namespace xq
