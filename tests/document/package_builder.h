#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/zip_test_support.h"

namespace document_test {

inline const std::string ns_main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const std::string ns_rels = "http://schemas.openxmlformats.org/package/2006/relationships";
inline const std::string rel_doc = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline const std::string ct_sheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// A small valid package, kept as named entries that a test edits before writing it: workbook,
// shared strings and one worksheet. It has no styles part: the built-in style sheet stays and
// after-loading adds the part.
struct package_builder {
    std::map<std::string, std::string> entries;
    // Written after the entries, as they stand: names the map cannot hold twice.
    zip_test::entry_list extra;
    std::string overrides;
    std::string defaults = "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                           "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>";

    package_builder()
    {
        override_type("xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        override_type("xl/sharedStrings.xml",
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
        override_type("xl/worksheets/sheet1.xml", ct_sheet);
        entries["_rels/.rels"] = rels({{"rId1", "officeDocument", "xl/workbook.xml"}});
        entries["xl/workbook.xml"] = "<workbook xmlns=\"" + ns_main + "\" xmlns:r=\"" + rel_doc.substr(0, rel_doc.size() - 1) +
                                     "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
        entries["xl/_rels/workbook.xml.rels"] = rels({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                                      {"rId3", "sharedStrings", "sharedStrings.xml"}});
        entries["xl/sharedStrings.xml"] = "<sst xmlns=\"" + ns_main + "\" count=\"0\" uniqueCount=\"0\"/>";
        entries["xl/worksheets/sheet1.xml"] = "<worksheet xmlns=\"" + ns_main + "\"><sheetData/></worksheet>";
    }

    struct record {
        std::string id;
        std::string type; // a name below the officeDocument relationship folder, or a full URI
        std::string target;
        bool external = false;
    };

    static std::string relationship(const record& r)
    {
        const std::string type = r.type.find("://") == std::string::npos ? rel_doc + r.type : r.type;
        return "<Relationship Id=\"" + r.id + "\" Type=\"" + type + "\" Target=\"" + r.target + "\"" +
               (r.external ? " TargetMode=\"External\"" : "") + "/>";
    }
    static std::string rels(const std::vector<record>& records)
    {
        std::string text = "<Relationships xmlns=\"" + ns_rels + "\">";
        for (const auto& r : records)
            text += relationship(r);
        return text + "</Relationships>";
    }
    // Appends a record to the relationships file of that name.
    void add_record(const std::string& rels_entry, const record& r)
    {
        std::string& text = entries[rels_entry];
        if (text.empty())
            text = rels({});
        text.insert(text.rfind("</Relationships>"), relationship(r));
    }

    // A part listed by an Override and reached through a record of that relationships file.
    void add_part(const std::string& entry, const std::string& bytes, const std::string& type,
                  const std::string& rels_entry, const record& r)
    {
        entries[entry] = bytes;
        override_type(entry, type);
        add_record(rels_entry, r);
    }
    void override_type(const std::string& part, const std::string& type)
    {
        overrides += "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
    }
    void default_type(const std::string& extension, const std::string& type)
    {
        defaults += "<Default Extension=\"" + extension + "\" ContentType=\"" + type + "\"/>";
    }
    void write(const std::filesystem::path& path, bool with_content_types = true) const
    {
        zip_test::entry_list list;
        if (with_content_types)
            list.emplace_back("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                                     "content-types\">" + defaults + overrides + "</Types>");
        for (const auto& [name, bytes] : entries)
            list.emplace_back(name, bytes);
        list.insert(list.end(), extra.begin(), extra.end());
        zip_test::write_zip(path, list);
    }
};

} // namespace document_test
