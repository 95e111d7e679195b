#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/general_error.h"
#include "common/zip_test_support.h"
#include "xqsheet/document/xml_document.h"
#include "xqsheet/parts/part.h"

namespace document_test {

// Part kinds as the part tables number them.
namespace kinds {
constexpr int workbook_kind = 1;
constexpr int calc_chain_kind = 4;
constexpr int strings_kind = 8;
constexpr int styles_kind = 12;
constexpr int image_kind = 14;
constexpr int chartsheet_kind = 17;
constexpr int drawing_kind = 19;
constexpr int chart_kind = 20;
constexpr int vml_kind = 33;
constexpr int worksheet_kind = 44;
constexpr int worktable_kind = 45;
constexpr int vba_kind = 61;
} // namespace kinds

// A document as the document manager hands it over: format 1 before anything is built.
struct managed_document : xq::xml_document_t {
    managed_document() { set_file_format(xq::file_format_enum::grid_entity); }
};

// The children of a part (or of the root) of one kind, in order.
inline std::vector<xq::xml_part_t*> children_of(const xq::part_container& container, int kind)
{
    std::vector<xq::xml_part_t*> found;
    for (const auto& child : container)
        if (child->get_kind() == kind)
            found.push_back(child.get());
    return found;
}

// The message of the error of type E the call raises; fails the test for any other outcome.
template <class E, class F>
std::string error_of(F&& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "other exception: " << e.what();
        return "";
    }
    ADD_FAILURE() << "no exception";
    return "";
}

// The first group of every match of the pattern in the text, in order.
inline std::vector<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The entry a relationship target names from the folder of its source part ("xl/drawings/").
inline std::string resolved(std::string folder, std::string_view target)
{
    while (target.starts_with("../")) {
        folder.erase(folder.rfind('/', folder.size() - 2) + 1);
        target.remove_prefix(3);
    }
    return folder + std::string(target);
}

// The entries of a saved package, by name and in the order they were written.
struct saved_package {
    std::vector<std::string> names;
    xq::zip_archive zip;

    explicit saved_package(const std::filesystem::path& path)
    {
        zip.open_zip_file(path.string());
        for (const auto& entry : zip.entries())
            names.push_back(entry.name);
    }
    std::string text(const std::string& name)
    {
        const std::vector<char> bytes = zip.read_entry(name);
        return {bytes.begin(), bytes.end()};
    }
    bool has(std::string_view name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
};

} // namespace document_test
