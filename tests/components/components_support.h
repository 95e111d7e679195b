#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/last_message.h"
#include "support/part_feed.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/subpart_container.h"

namespace components_test {

inline std::string T(std::string_view path)
{
    return "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + std::string(path);
}

// A package root holding a workbook part with its component, as a new document has it.
struct document {
    xq::part_container root;
    xq::xml_part_t* part = root.create_part(nullptr, T("officeDocument"), nullptr, true);
    xq::workbook_t& workbook = *part->get_workbook();

    // Sheets with the given names, in order.
    void add_sheets(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            ASSERT_NE(workbook.add_worksheet(name, UINT64_MAX), nullptr) << name;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& sheet : workbook.data().sheets)
            result.push_back(sheet.name);
        return result;
    }
};

} // namespace components_test
