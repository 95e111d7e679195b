#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/zip_test_support.h"
#include "document/filter_integrity.h"
#include "document/table_column_faults.h"
#include "xqsheet/document/concrete_resolver/package_names.h"

namespace document_test {

// The local names and values of the attributes with that prefix in the markup.
inline std::vector<std::pair<std::string, std::string>> prefixed_attributes(const std::string& text,
                                                                          const std::string& prefix)
{
    std::vector<std::pair<std::string, std::string>> found;
    const std::string key = prefix + ":";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1])))
            continue;
        const std::size_t name = at + key.size();
        std::size_t end = name;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
            ++end;
        if (end + 1 >= text.size() || text[end] != '=' || (text[end + 1] != '"' && text[end + 1] != '\''))
            continue;
        const std::size_t close = text.find(text[end + 1], end + 2);
        if (close != std::string::npos)
            found.emplace_back(text.substr(name, end - name), text.substr(end + 2, close - end - 2));
    }
    return found;
}

// Whether the entry name stays inside the package and holds no escape a reader could decode into
// another name.
inline bool stays_inside(const std::string& name)
{
    std::string folded = "/" + name + "/";
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.starts_with('/') || name.find('\\') != std::string::npos)
        return false;
    for (const char* part : {"/../", "/./", "%2e", "%2f", "%5c"})
        if (folded.find(part) != std::string::npos)
            return false;
    return true;
}

// What is wrong with a saved package as a whole, one line a fault: an entry name that leaves the
// package or holds an escape (stays_inside); a relationship record without one id and one target,
// or to an entry the package does not hold; an entry without a content type (part names compared
// in any case); a relationships file of no part; an entry no relationship reaches from the package
// root; a relationship id named in a part (an attribute of a prefix bound to the relationships
// namespace, VML's o:relid) that its relationships file does not list (an empty one included);
// the slicers and timelines naming what is not there (filter_faults); and a column id a query
// field or table slicer names that the table lacks (table_column_faults).
inline std::vector<std::string> package_faults(const std::filesystem::path& path)
{
    xq::zip_archive zip;
    zip.open_zip_file(path.string());
    std::map<std::string, std::string> entries;
    for (const auto& entry : zip.entries()) {
        const std::vector<char> bytes = zip.read_entry(entry.name);
        entries.emplace(entry.name, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::string> faults;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const auto found = [](const std::string& text, const std::regex& pattern, int group) {
        std::vector<std::string> values;
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            values.push_back((*it)[group].str());
        return values;
    };

    const std::string& types = entries["[Content_Types].xml"];
    std::set<std::string> defaults;
    std::set<std::string> overrides;
    for (const std::string& extension : found(types, std::regex("<Default [^>]*Extension=\"([^\"]+)\""), 1))
        defaults.insert(lower(extension));
    for (const std::string& name : found(types, std::regex("<Override [^>]*PartName=\"/([^\"]+)\""), 1))
        overrides.insert(lower(name));

    // Each part's relationships: id to entry, "" for a target outside the package.
    const std::regex record("<Relationship\\b[^>]*>");
    const auto records_of = [&](const std::string& part, bool report) {
        std::map<std::string, std::string> ids;
        const std::string rels = part.empty() ? "_rels/.rels" : xq::relationships_entry_of(part);
        const auto text = entries.find(rels);
        if (text == entries.end())
            return ids;
        for (const std::string& tag : found(text->second, record, 0)) {
            const auto attribute = [&](const char* name) {
                return found(tag, std::regex(std::string(" ") + name + "=\"([^\"]*)\""), 1);
            };
            const std::vector<std::string> id = attribute("Id");
            const std::vector<std::string> target = attribute("Target");
            if (id.size() != 1 || target.size() != 1) {
                if (report)
                    faults.push_back(rels + ": a record without one id and one target: " + tag);
                continue;
            }
            // A target that is a fragment (#Sheet1!A1) is a place in the workbook, not a part.
            const std::vector<std::string> mode = attribute("TargetMode");
            if ((!mode.empty() && mode.front() == "External") || target[0].starts_with('#')) {
                ids[id[0]] = std::string();
                continue;
            }
            try {
                ids[id[0]] = xq::resolve_target(part, target[0]);
            } catch (const std::exception&) {
                ids[id[0]] = std::string();
                if (report)
                    faults.push_back(rels + ": " + id[0] + " names " + target[0] + ", above the package root");
            }
        }
        return ids;
    };

    std::set<std::string> reached;
    std::vector<std::string> walk{""};
    while (!walk.empty()) {
        const std::string part = walk.back();
        walk.pop_back();
        for (const auto& [id, target] : records_of(part, true)) {
            if (target.empty())
                continue;
            if (!entries.contains(target)) {
                faults.push_back((part.empty() ? "the package" : part) + " " + id + " names the missing " + target);
                continue;
            }
            if (reached.insert(target).second)
                walk.push_back(target);
        }
    }

    const std::string relationships_uri = "=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    for (const auto& [name, text] : entries) {
        if (!stays_inside(name))
            faults.push_back("the entry name " + name + " is no part name that stays inside the package");
        if (name == "[Content_Types].xml")
            continue;
        const std::string extension = lower(name.substr(name.rfind('.') + 1));
        if (name.find('.') == std::string::npos || (!defaults.contains(extension) && !overrides.contains(lower(name))))
            faults.push_back(name + " has no content type");
        if (extension == "rels") {
            const std::string folder(xq::folder_of(name));
            const std::string source = (folder.size() > 5 ? folder.substr(0, folder.size() - 5) : std::string()) +
                                       name.substr(folder.size() + 1, name.size() - folder.size() - 6);
            if (name != "_rels/.rels" && !entries.contains(source))
                faults.push_back(name + " belongs to no part");
            continue;
        }
        if (!reached.contains(name))
            faults.push_back(name + " is reached by no relationship");
        if (extension != "xml" && extension != "vml")
            continue;
        const std::map<std::string, std::string> ids = records_of(name, false);
        // Found by plain searches: the parts of a large sheet are long for regular expressions.
        std::vector<std::string> named;
        for (const auto& [attribute, value] : prefixed_attributes(text, "o"))
            if (attribute == "relid")
                named.push_back(value);
        std::set<std::string> prefixes;
        for (std::size_t at = text.find(relationships_uri); at != std::string::npos;
             at = text.find(relationships_uri, at + 1))
            if (const std::size_t binding = text.rfind("xmlns:", at); binding != std::string::npos)
                prefixes.insert(text.substr(binding + 6, at - binding - 6));
        for (const std::string& prefix : prefixes)
            for (const auto& [attribute, value] : prefixed_attributes(text, prefix))
                named.push_back(value);
        for (const std::string& id : named)
            if (!ids.contains(id))
                faults.push_back(name + " names the missing relationship \"" + id + "\"");
    }
    for (const std::string& fault : filter_faults(entries))
        faults.push_back(fault);
    for (std::string& fault : table_column_faults(entries))
        faults.push_back(std::move(fault));
    return faults;
}

} // namespace document_test
