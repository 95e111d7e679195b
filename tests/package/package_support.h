#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/include/general_error.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/subpart_container.h"

namespace package_test {

// Relationship types of the three families.
inline std::string T(std::string_view path)
{
    return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + std::string(path);
}
inline std::string P(std::string_view path)
{
    return "http://schemas.openxmlformats.org/package/2006/relationships/" + std::string(path);
}
inline std::string X(std::string_view path)
{
    return "http://schemas.microsoft.com/office/" + std::string(path);
}

// A package root holding a workbook part, as a loaded or new document has it.
struct package_tree {
    xq::part_container root;
    xq::xml_part_t* workbook = root.create_part(nullptr, T("officeDocument"), "rId1", true);

    xq::xml_part_t* add(xq::xml_part_t* parent, std::string_view path)
    {
        return parent->create_child_part(T(path), nullptr);
    }
    // A worksheet with its worktable.
    xq::xml_part_t* add_worktable()
    {
        return add(add(workbook, "worksheet"), "worktable");
    }
};

// The message of the xq::general_error the call raises, or "" when it raises none.
template <class F>
std::string error_of(F&& call)
{
    try {
        call();
    } catch (const xq::general_error& e) {
        return e.what();
    }
    return "";
}

} // namespace package_test
