#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/part_feed.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/subpart_container.h"

namespace readers_test {

// One worksheet of a new standard package, whose worktable part takes the parts fed to it.
struct sheet_parts {
    xq::part_container root;
    xq::xml_part_t* workbook_part =
        root.create_part(nullptr, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
                         nullptr, true);
    xq::worktable_t& table = *workbook_part->get_workbook()->add_worksheet("Sheet", UINT64_MAX)->add_worktable({});

    // A child part of the worktable part of the relationship type below officeDocument's
    // folder, read under the id.
    xq::xml_part_t* add(std::string_view type, const char* id)
    {
        return table.part_().create_child_part(
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + std::string(type), id);
    }
};

// The message of the failure that feeding the XML to the part ends with; "" without one.
inline std::string feed_failure(xq::xml_part_t& part, std::string_view xml)
{
    try {
        feed_part(part, xml);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace readers_test
