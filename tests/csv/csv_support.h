/*
 * Shared helpers for the CSV tests. They find fixture files, count the entries in a folder and
 * read the "rows" of a fixture's expected-records JSON. loaded_csv opens a CSV through the C entry
 * point; tests then read the active table of its first worksheet and its 1-based cells. cell_text
 * turns a cell into the text compared with those records, and marks typed cells so callers can
 * skip them.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/document_impl.h"
#include "mta/table/cell/cell.h"
#include "mta/table/table/table.h"
#include "tests/common/zip_test_support.h"
#include "xqcells/xqcells.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace csv_test {

inline std::filesystem::path data_path(const std::string& name)
{
    // Fixtures are looked up by bare name under the XQ_TEST_DATA_DIR folder.
    return std::filesystem::path(XQ_TEST_DATA_DIR) / name;
}

using zip_test::read_file;
using zip_test::scratch_dir;
using zip_test::write_file;

inline std::size_t entry_count(const std::filesystem::path& folder)
{
    // Counts every entry directly in the folder, files and subfolders alike, without descending
    // into them.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

// The "rows" of an expected-records file: arrays of JSON strings, nothing else.
inline std::vector<std::vector<std::string>> expected_rows(const std::string& json_name)
{
    const std::string json = read_file(data_path(json_name));
    // Scanning starts after the first '[' that follows the "rows" key. From there, each '[' opens
    // a row and each ']' closes it, and a ']' with no open row is the outer array's end, which
    // stops the scan. Commas and spaces between strings are skipped. For example, "rows":
    // [["a","b\"c"],[]] gives {{"a", "b\"c"}, {}}.
    std::size_t at = json.find("\"rows\"");
    at = json.find('[', at) + 1;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string>* row = nullptr;
    while (at < json.size()) {
        const char c = json[at++];
        if (c == '[') {
            row = &rows.emplace_back();
        } else if (c == ']') {
            if (!row)
                break;
            row = nullptr;
        } else if (c == '"') {
            std::string text;
            while (json[at] != '"') {
                char d = json[at++];
                // Escaped n, r and t become their control characters. Any other escaped character,
                // such as a quote or a backslash, stands for itself, so \" does not end the
                // string.
                if (d == '\\') {
                    d = json[at++];
                    if (d == 'n')
                        d = '\n';
                    else if (d == 'r')
                        d = '\r';
                    else if (d == 't')
                        d = '\t';
                    else if (d == 'u')
                        ADD_FAILURE() << "\\u escapes are not read";
                }
                text += d;
            }
            ++at;
            row->push_back(text);
        }
    }
    return rows;
}

// A document loaded through the C entry point, released at the end of the test.
class loaded_csv {
public:
    loaded_csv(const std::filesystem::path& path, const xq_csv_policy* policy)
        : m_doc(doc_load_csv(path.c_str(), policy))
    {
    }
    ~loaded_csv()
    {
        // A failed load leaves m_doc null, which tests check through doc(); only a loaded document
        // is released.
        if (m_doc)
            doc_release(m_doc);
    }
    loaded_csv(const loaded_csv&) = delete;
    loaded_csv& operator=(const loaded_csv&) = delete;

    xq_document* doc() const { return m_doc; }
    // Reaches past the C interface to the implementation, so the document must have loaded.
    xq::mta::Table& table() const
    {
        return *static_cast<xq::iDocument_impl*>(m_doc)->workbook()->get_worksheet(0)->get_active_worktable();
    }
    xq::mta::cell_t cell(int32_t row, int32_t col) const { return xq::mta::cell_t(table(), row, col); }

private:
    xq_document* m_doc;
};

// A cell as text for comparing with the expected records; typed cells read as what they hold.
inline std::string cell_text(const xq::mta::cell_t& cell)
{
    using xq::mta::cell_value_type;
    switch (cell.value_type()) {
    case cell_value_type::none:
        return "";
    case cell_value_type::text:
    case cell_value_type::rich_text:
        return std::string(cell.get_text());
    default:
        return "<typed>";
    }
}

} // namespace csv_test
