#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "document/document_support.h"
#include "document/package_integrity.h"
#include "xqcells/xqcells.h"

namespace document_test {

// Loads the package, lets edit change it and saves it to dir/saved.xlsx, which must be a whole
// package; then loads that copy and saves it again, which must give the same bytes.
inline saved_package round_trip(const zip_test::scratch_dir& dir, const std::string& path,
                                const std::function<void(xq_workbook*)>& edit = {})
{
    const std::string saved = (dir.path / "saved.xlsx").string();
    const std::string again = (dir.path / "again.xlsx").string();
    xq_document* doc = load_document(path.c_str());
    EXPECT_NE(doc, nullptr) << api_test::last_message();
    if (!doc)
        return saved_package(path);
    if (edit)
        edit(doc_get_workbook(doc));
    EXPECT_EQ(doc_save(doc, saved.c_str()), 1) << api_test::last_message();
    doc_release(doc);
    EXPECT_EQ(package_faults(saved), std::vector<std::string>());
    xq_document* second = load_document(saved.c_str());
    EXPECT_NE(second, nullptr) << api_test::last_message();
    if (second) {
        EXPECT_EQ(doc_save(second, again.c_str()), 1) << api_test::last_message();
        doc_release(second);
        EXPECT_TRUE(zip_test::read_file(again) == zip_test::read_file(saved)) << "a second save writes otherwise";
    }
    return saved_package(saved);
}

// The entry the relationship with that id of the part's relationships file leads to.
inline std::string target_of(saved_package& saved, const std::string& part, const std::string& id)
{
    const std::string rels = xq::relationships_entry_of(part);
    if (!saved.has(rels))
        return {};
    const std::vector<std::string> targets =
        matches(saved.text(rels), "<Relationship Id=\"" + id + "\" [^>]*Target=\"([^\"]+)\"");
    return targets.empty() ? std::string() : xq::resolve_target(part, targets.front());
}

} // namespace document_test
