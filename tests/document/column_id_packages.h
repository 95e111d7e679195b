#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/package_whole.h"
#include "document/table_column_edits.h"

namespace document_test {

// query-table-column-ids.xlsx (query table Q over A1:C3, columns k, d, v of ids 3, 5, 9 bound to
// the query's fields 1, 2, 3) with texts of its table and query replaced: column ids the format
// allows past 2,147,483,647, ids missing or past the format's range, field ids past
// 2,147,483,647. Each case says what the copy saved after its edits holds: the table's columns as
// name:id/field and the query's fields as id>column (~ for a field of no data); and the warning
// its load gives last, if any.
struct column_id_case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> table;
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<column_edit> edits;
    std::string columns;
    std::string fields;
    std::string warning;
};

inline const std::vector<column_id_case>& column_id_cases()
{
    using e = column_edit;
    const std::pair<std::string, std::string> k_top{"id=\"3\" uniqueName", "id=\"4294967295\" uniqueName"};
    const std::pair<std::string, std::string> d_high{"id=\"5\" uniqueName", "id=\"2147483648\" uniqueName"};
    const std::pair<std::string, std::string> d_top{"id=\"5\" uniqueName", "id=\"4294967295\" uniqueName"};
    const std::pair<std::string, std::string> k_none{"id=\"3\" uniqueName", "uniqueName"};
    const std::pair<std::string, std::string> v_none{"id=\"9\" uniqueName", "uniqueName"};
    const std::string missing = "<tableColumn> id is missing: the column is given the next unused id.";
    static const std::vector<column_id_case> cases{
        {"ids past 2,147,483,647",
         {k_top, d_high},
         {{"tableColumnId=\"3\"", "tableColumnId=\"4294967295\""}, {"tableColumnId=\"5\"", "tableColumnId=\"2147483648\""}},
         {},
         "k:4294967295/1 d:2147483648/2 v:9/3",
         "1>4294967295 2>2147483648 3>9",
         ""},
        // The largest id taken, a new column takes the smallest free one.
        {"a column inserted beside the largest id",
         {k_top, d_high},
         {{"tableColumnId=\"3\"", "tableColumnId=\"4294967295\""}, {"tableColumnId=\"5\"", "tableColumnId=\"2147483648\""}},
         {{e::insert, 2}, {e::reload}, {e::insert, 4}},
         "k:4294967295/1 column1:1/4 d:2147483648/2 column2:2/5 v:9/3",
         "1>4294967295 4>1~ 2>2147483648 5>2~ 3>9",
         ""},
        // The query's field bound to the column names the id it is given.
        {"a missing id", {k_none}, {}, {}, "k:10/1 d:5/2 v:9/3", "1>10 2>5 3>9", missing},
        {"an id past the format's range", {{"id=\"3\" uniqueName", "id=\"4294967296\" uniqueName"}}, {}, {},
         "k:10/1 d:5/2 v:9/3", "1>10 2>5 3>9",
         "<tableColumn> id=\"4294967296\" is out of range: the attribute is ignored."},
        {"a negative id", {{"id=\"3\" uniqueName", "id=\"-1\" uniqueName"}}, {}, {}, "k:10/1 d:5/2 v:9/3",
         "1>10 2>5 3>9", "<tableColumn> id=\"-1\" is out of range: the attribute is ignored."},
        {"missing ids beside the largest id",
         {k_none, d_top, v_none},
         {{"tableColumnId=\"5\"", "tableColumnId=\"4294967295\""}},
         {{e::insert, 2}},
         "k:1/1 column1:3/4 d:4294967295/2 v:2/3",
         "1>1 4>3~ 2>4294967295 3>2",
         missing},
        {"field ids past 2,147,483,647",
         {{"queryTableFieldId=\"3\"", "queryTableFieldId=\"3000000000\""}},
         {{"id=\"3\" name=\"v\"", "id=\"3000000000\" name=\"v\""}, {"nextId=\"4\"", "nextId=\"3000000001\""}},
         {{e::insert, 2}},
         "k:3/1 column1:10/3000000001 d:5/2 v:9/3000000000",
         "1>3 3000000001>10~ 2>5 3000000000>9",
         ""},
    };
    return cases;
}

// The case's package written into the folder; its path.
inline std::filesystem::path column_id_source(const std::filesystem::path& data_dir,
                                              const std::filesystem::path& folder, const column_id_case& c,
                                              std::size_t index)
{
    std::map<std::string, std::string> entries = package_entries(data_dir / "query-table-column-ids.xlsx");
    const auto replace = [](std::string& text, const std::vector<std::pair<std::string, std::string>>& changes) {
        for (const auto& [from, to] : changes) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
    };
    replace(entries["xl/tables/table1.xml"], c.table);
    replace(entries["xl/queryTables/queryTable1.xml"], c.query);
    const std::filesystem::path source = folder / ("column-ids-" + std::to_string(index) + "-source.xlsx");
    write_package(source, entries);
    return source;
}

// The case's package written into the folder, loaded, edited and saved; the saved copy's path.
inline std::filesystem::path column_id_copy(const std::filesystem::path& data_dir, const std::filesystem::path& folder,
                                            const column_id_case& c, std::size_t index)
{
    const std::filesystem::path out = folder / ("column-ids-" + std::to_string(index) + ".xlsx");
    edit_columns(column_id_source(data_dir, folder, c, index), c.edits, out);
    return out;
}

} // namespace document_test
