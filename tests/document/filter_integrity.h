#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace document_test {

// What is wrong with the slicers and timelines of a saved package, one line a fault: a slicer or
// timeline naming a cache no cache part is called by, a table's slicer cache naming a table id no
// table part has, and a drawing showing a slicer or timeline by a name no slicers or timelines
// part gives. Parts are found by their content types.
inline std::vector<std::string> filter_faults(const std::map<std::string, std::string>& entries)
{
    const auto all = [](const std::string& text, const std::string& pattern) {
        std::vector<std::string> values;
        const std::regex re(pattern);
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
            values.push_back((*it)[1].str());
        return values;
    };
    const std::string vendor = "application/vnd.ms-excel.";
    std::map<std::string, std::vector<std::string>> by_type;
    if (const auto types = entries.find("[Content_Types].xml"); types != entries.end())
        for (const std::string& override : all(types->second, "(<Override [^>]*>)")) {
            const std::vector<std::string> name = all(override, "PartName=\"/([^\"]*)\"");
            const std::vector<std::string> type = all(override, "ContentType=\"([^\"]*)\"");
            if (name.size() == 1 && type.size() == 1 && entries.contains(name[0]))
                by_type[type[0]].push_back(name[0]);
        }
    const auto parts = [&](const std::string& type) { return by_type[type]; };
    // One value of each element called local (whatever its prefix) at the start of a tag.
    const auto values = [&](const std::string& part, const std::string& local, const std::string& attribute) {
        std::vector<std::string> found;
        for (const std::string& tag : all(entries.at(part), "(<(?:\\w+:)?" + local + "\\s[^>]*>)"))
            for (const std::string& value : all(tag, "\\s" + attribute + "=\"([^\"]*)\""))
                found.push_back(value);
        return found;
    };

    std::set<std::string> caches;
    for (const char* type : {"slicerCache+xml", "timelineCache+xml"})
        for (const std::string& part : parts(vendor + type))
            for (const char* root : {"slicerCacheDefinition", "timelineCacheDefinition"})
                for (const std::string& name : values(part, root, "name"))
                    caches.insert(name);
    std::set<std::string> tables;
    for (const std::string& part : parts("application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml"))
        for (const std::string& id : values(part, "table", "id"))
            tables.insert(id);

    std::vector<std::string> faults;
    std::map<std::string, std::set<std::string>> shown{{"slicer", {}}, {"timeline", {}}};
    for (auto& [entry, names] : shown)
        for (const std::string& part : parts(vendor + entry + "+xml")) {
            for (const std::string& cache : values(part, entry, "cache"))
                if (!caches.contains(cache))
                    faults.push_back(part + " names the missing cache " + cache);
            for (const std::string& name : values(part, entry, "name"))
                names.insert(name);
        }
    for (const std::string& part : parts(vendor + "slicerCache+xml"))
        for (const std::string& id : values(part, "tableSlicerCache", "tableId"))
            if (!tables.contains(id))
                faults.push_back(part + " filters the missing table " + id);

    const std::map<std::string, std::pair<std::string, std::string>> drawn{
        {"slicer", {"http://schemas.microsoft.com/office/drawing/2010/slicer", "slicer"}},
        {"timeline", {"http://schemas.microsoft.com/office/drawing/2012/timeslicer", "timeslicer"}}};
    for (const std::string& part : parts("application/vnd.openxmlformats-officedocument.drawing+xml"))
        for (const auto& [entry, vocabulary] : drawn) {
            const std::string& text = entries.at(part);
            for (const std::string& prefix : all(text, "xmlns:(\\w+)=\"" + vocabulary.first + "\""))
                for (const std::string& tag : all(text, "(<" + prefix + ":" + vocabulary.second + "\\s[^>]*>)"))
                    for (const std::string& name : all(tag, "\\sname=\"([^\"]*)\""))
                        if (!shown[entry].contains(name))
                            faults.push_back(part + " shows the missing " + entry + " " + name);
        }
    return faults;
}

} // namespace document_test
