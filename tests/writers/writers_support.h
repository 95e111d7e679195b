#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/include/a1.h"
#include "common/zip_test_support.h"
#include "document/document_support.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace writers_test {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// The parts of a saved package, each checked well-formed by an independent XML parser.
struct saved_package : document_test::saved_package {
    explicit saved_package(const std::filesystem::path& path) : document_test::saved_package(checked(path)) {}

    static const std::filesystem::path& checked(const std::filesystem::path& path)
    {
        const std::string check = "python3 " XQ_TEST_DATA_DIR "/well_formed.py '" + path.string() + "'";
        EXPECT_EQ(std::system(check.c_str()), 0) << "a part of " << path << " is not well-formed";
        return path;
    }
    // The worksheet part between the end of sheetFormatPr and the root's end tag.
    std::string sheet_body(int number = 1)
    {
        const std::string xml = text("xl/worksheets/sheet" + std::to_string(number) + ".xml");
        const std::string from = "<sheetFormatPr defaultRowHeight=\"15\"/>";
        const std::size_t start = xml.find(from);
        if (start == std::string::npos)
            return xml;
        return xml.substr(start + from.size(), xml.size() - start - from.size() - std::string("</worksheet>").size());
    }
};

// A new document with named sheets, each with its worktable.
struct book : document_test::managed_document {
    std::vector<xq::worktable_t*> tables;

    explicit book(std::initializer_list<const char*> sheets = {"Data"})
    {
        EXPECT_TRUE(create_blank_document());
        for (const char* name : sheets)
            tables.push_back(get_workbook()->add_worksheet(name, UINT64_MAX)->add_worktable({0, 0, 0, 0}));
    }
    xq::worktable_t& table(std::size_t index = 0) { return *tables.at(index); }
    xq::worksheet_t& sheet(std::size_t index = 0) { return *get_workbook()->get_worksheet(index); }
    std::filesystem::path save_to(const zip_test::scratch_dir& dir, const std::string& name = "out.xlsx")
    {
        const auto path = dir.path / name;
        save(path.string().c_str(), xq::file_format_enum::standard_package);
        return path;
    }
};

inline xq::range_t range_of(const char* a1)
{
    xq::range_t range;
    xq::string_to_range(a1, range);
    return range;
}

// The worksheet body of the document saved as it stands (see saved_package::sheet_body).
inline std::string sheet_body_of(book& doc)
{
    zip_test::scratch_dir dir;
    return saved_package(doc.save_to(dir)).sheet_body();
}

} // namespace writers_test
