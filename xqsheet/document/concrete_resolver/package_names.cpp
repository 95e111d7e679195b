/*
 * Checks, folds and resolves package part names as plain string work on "/"-separated components.
 * Every walk goes through for_each_component, which hands each piece between slashes to a visitor,
 * empty pieces included, so leading, trailing or doubled slashes show up as empty components. The
 * three name checks build on one another: is_reusable_part_name requires is_part_name, and
 * is_kept_part_name requires is_reusable_part_name. resolve_target turns a relationship target
 * into an entry name against the source's folder through normalise_part_name, and relative_target
 * goes the other way, from two entry names back to a relative path.
 */
#include "xqsheet/document/concrete_resolver/package_names.h"

#include <algorithm>
#include <vector>

#include "common/include/ascii.h"
#include "common/include/general_error.h"

namespace xq {

namespace {

bool is_drive(std::string_view component)
{
    // A drive is exactly a letter and a colon, such as "C:"; is_part_name tests it only on the
    // first component.
    return component.size() == 2 && component[1] == ':' && is_letter(component[0]);
}

template <class Visit>
void for_each_component(std::string_view path, Visit&& visit)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // The last visit takes everything after the final slash, so "a/b/" visits "a", "b" and "",
        // and an empty path visits one empty component.
        visit(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return;
        start = slash + 1;
    }
}

// Letters, digits and "-._~" stand for themselves in a URI: their escapes are not allowed in a
// part name, nor are those of the separators.
bool escape_allowed(char decoded)
{
    return !is_letter(decoded) && !is_digit(decoded) && decoded != '-' && decoded != '.' && decoded != '_' &&
           decoded != '~' && decoded != '/' && decoded != '\\';
}

bool escapes_allowed(std::string_view component)
{
    for (std::size_t at = component.find('%'); at != std::string_view::npos; at = component.find('%', at + 1)) {
        // An escape needs two characters after the "%": a trailing "%4" or a non-hex digit gives
        // -1 and refuses the component, while "%41" decodes to 'A', a letter, and is refused as
        // needless.
        const int high = at + 2 < component.size() ? hex_value(component[at + 1]) : -1;
        const int low = high < 0 ? -1 : hex_value(component[at + 2]);
        if (low < 0 || !escape_allowed(static_cast<char>(high * 16 + low)))
            return false;
    }
    return true;
}

} // namespace

bool is_part_name(std::string_view name)
{
    // Backslashes are refused outright here, whereas normalise_part_name folds them into slashes.
    if (name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    bool valid = true;
    bool first = true;
    for_each_component(name, [&](std::string_view c) {
        // So "/xl/a.xml" fails on its leading empty component and "C:/x" on its drive, while
        // "x/C:" passes because only the first component is tested for a drive.
        if (c.empty() || c == "." || c == ".." || (first && is_drive(c)))
            valid = false;
        first = false;
    });
    return valid;
}

bool is_reusable_part_name(std::string_view name)
{
    // Both tests compare folded names, so "[CONTENT_TYPES].XML" and a "_Rels" component anywhere
    // in the path are refused as well.
    if (!is_part_name(name) || folded_part_name(name) == "[content_types].xml")
        return false;
    bool reusable = true;
    for_each_component(name, [&](std::string_view c) {
        if (folded_part_name(c) == "_rels")
            reusable = false;
    });
    return reusable;
}

bool is_kept_part_name(std::string_view name)
{
    if (!is_reusable_part_name(name))
        return false;
    bool kept = true;
    for_each_component(name, [&](std::string_view c) {
        // For example "xl/a%20b.xml" is kept, since a space needs an escape, but "xl/a%2Fb.xml"
        // and "xl/a./b.xml" are not.
        if (c.ends_with('.') || !escapes_allowed(c))
            kept = false;
    });
    return kept;
}

std::string folded_part_name(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), ascii_lower);
    return folded;
}

std::string_view folder_of(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    // A name without "/" has the empty folder; "xl/a.xml" has "xl".
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

std::string relationships_entry_of(std::string_view part_name)
{
    const std::string_view folder = folder_of(part_name);
    std::string entry(folder);
    if (!entry.empty())
        entry += '/';
    entry += "_rels/";
    // For a top-level part "a.xml" the folder is empty, so the result is "_rels/a.xml.rels" with
    // no leading slash.
    entry += part_name.substr(folder.empty() ? 0 : folder.size() + 1);
    entry += ".rels";
    return entry;
}

std::string resolve_target(std::string_view source, std::string_view target)
{
    std::string path;
    if (target.starts_with('/')) {
        // A leading "/" makes the target relative to the package root rather than to the source's
        // folder.
        path = target.substr(1);
    } else {
        // A relative target starts from the source's folder; an empty source gives the root.
        path = folder_of(source);
        if (!path.empty())
            path += '/';
        path += target;
    }
    std::string name;
    // Backslashes are folded first, so that "..\" climbs like "../" and is caught.
    if (!normalise_part_name(path, name))
        throw loading_error("The relationship target is outside the package: " + std::string(target));
    return name;
}

bool normalise_part_name(std::string_view path, std::string& out)
{
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::vector<std::string_view> kept;
    bool inside = true;
    for_each_component(slashed, [&](std::string_view c) {
        if (c.empty() || c == ".")
            return;
        if (c != "..") {
            kept.push_back(c);
            return;
        }
        // A ".." at the root marks the path as leaving the package but is itself dropped, so
        // "../a.xml" yields "a.xml" and false.
        if (kept.empty())
            inside = false;
        else
            kept.pop_back();
    });
    out.clear();
    for (const std::string_view c : kept) {
        if (!out.empty())
            out += '/';
        out += c;
    }
    return inside;
}

std::string relative_target(std::string_view source, std::string_view target)
{
    std::vector<std::string_view> from;
    if (const std::string_view folder = folder_of(source); !folder.empty())
        for_each_component(folder, [&](std::string_view c) { from.push_back(c); });
    std::vector<std::string_view> to;
    for_each_component(target, [&](std::string_view c) { to.push_back(c); });
    std::size_t common = 0;
    // The last component of the target is its file name, never a folder to share.
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string relative;
    for (std::size_t i = common; i < from.size(); ++i)
        relative += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        relative += to[i];
        if (i + 1 < to.size())
            relative += '/';
    }
    return relative;
}

} // namespace xq
