/*
 * Checks a package's entries, given as entry name to text, for broken id links between table
 * columns, query table fields and table slicers, and returns one message per fault found. A first
 * pass over the table parts gathers each table's column ids, keyed by the table's own id. It also
 * compares those columns, in both directions, with the fields of each query table that the table's
 * relationships file names. A second pass checks every tableSlicerCache against the ids the first
 * pass gathered, so the order of the two passes matters. An empty result means no fault was found.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/document_support.h"

namespace document_test {

// One number attribute of an element's attribute text; -1 when absent.
inline long number_attr(const std::string& attributes, const std::string& name)
{
    // The start-or-whitespace guard keeps a short name such as "id" from matching inside a longer
    // one like "tableColumnId". Only the first match is read. For example, `id="5"
    // queryTableFieldId="2"` with the name "id" gives 5, and with "queryTableFieldId" gives 2.
    const std::vector<std::string> found = matches(attributes, "(?:^|\\s)" + name + "=\"(-?\\d+)\"");
    return found.empty() ? -1 : std::stol(found[0]);
}

// Faults of what names a table's columns by id: every field of a table's query names a column
// the table has, and the column names the field back; every table slicer names a table that is
// there and one of its columns.
inline std::vector<std::string> table_column_faults(const std::map<std::string, std::string>& entries)
{
    // A missing entry reads as empty text, so a table with no relationships file, or a query part
    // that is absent, yields no matches instead of an error.
    const auto entry = [&](const std::string& name) {
        const auto found = entries.find(name);
        return found == entries.end() ? std::string() : found->second;
    };
    std::vector<std::string> faults;
    // Filled by the table pass and read by the slicer pass.
    std::map<long, std::set<long>> columns_of_table;
    for (const auto& [name, text] : entries) {
        // Only XML parts that hold a tableColumns element are treated as tables.
        if (!name.ends_with(".xml") || text.find("<tableColumns") == std::string::npos)
            continue;
        const std::vector<std::string> heads = matches(text, "<table ([^>]*)>");
        if (heads.empty())
            continue;
        // Tables without an id all share the key -1. Two parts with the same table id share one
        // set, so their columns are reported as duplicate ids.
        std::set<long>& ids = columns_of_table[number_attr(heads[0], "id")];
        std::map<long, long> field_of_column;
        for (const std::string& column : matches(text, "<tableColumn ([^>]*)>")) {
            const long id = number_attr(column, "id");
            if (!ids.insert(id).second)
                faults.push_back(name + ": two columns have the id " + std::to_string(id));
            if (const long field = number_attr(column, "queryTableFieldId"); field >= 0)
                field_of_column[id] = field;
        }
        // For "xl/tables/table1.xml" the folder is "xl/tables/" and the relationships entry is
        // "xl/tables/_rels/table1.xml.rels". A name with no slash gives an empty folder, because
        // npos + 1 wraps to 0.
        const std::string folder = name.substr(0, name.rfind('/') + 1);
        const std::string rels = folder + "_rels/" + name.substr(folder.size()) + ".rels";
        for (const std::string& target : matches(entry(rels), "/queryTable\" Target=\"([^\"]+)\"")) {
            const std::string query = resolved(folder, target);
            std::map<long, long> column_of_field;
            for (const std::string& field : matches(entry(query), "<queryTableField ([^>]*)>")) {
                const long id = number_attr(field, "id");
                const long column = number_attr(field, "tableColumnId");
                // A field without tableColumnId is skipped entirely, so it is not in
                // column_of_field either.
                if (column < 0)
                    continue;
                // emplace keeps the first column seen if a field id repeats.
                column_of_field.emplace(id, column);
                if (!ids.contains(column))
                    faults.push_back(query + ": field " + std::to_string(id) + " names the column id " +
                                     std::to_string(column) + ", which " + name + " lacks");
                else if (field_of_column.contains(column) && field_of_column[column] != id)
                    faults.push_back(name + ": column " + std::to_string(column) + " names the field " +
                                     std::to_string(field_of_column[column]) + ", but field " + std::to_string(id) +
                                     " names the column");
            }
            // The reverse direction: each column's queryTableFieldId must be a field of this query
            // that names this same column back.
            for (const auto& [column, field] : field_of_column)
                if (!column_of_field.contains(field))
                    faults.push_back(name + ": column " + std::to_string(column) + " names the field " +
                                     std::to_string(field) + ", which names no column of " + query);
                else if (column_of_field[field] != column)
                    faults.push_back(name + ": column " + std::to_string(column) + " names the field " +
                                     std::to_string(field) + ", which names the column " +
                                     std::to_string(column_of_field[field]));
        }
    }
    for (const auto& [name, text] : entries) {
        // Searched only where it may be: a sheet's part is long for a regular expression.
        if (text.find("tableSlicerCache") == std::string::npos)
            continue;
        for (const std::string& slicer : matches(text, "<(?:\\w+:)?tableSlicerCache ([^>]*)>")) {
            const long table = number_attr(slicer, "tableId");
            const long column = number_attr(slicer, "column");
            // A slicer without a tableId looks for the key -1, which exists only if some table had
            // no id.
            if (!columns_of_table.contains(table))
                faults.push_back(name + " slices the table id " + std::to_string(table) + ", which no table has");
            else if (!columns_of_table[table].contains(column))
                faults.push_back(name + " slices the column id " + std::to_string(column) + ", which table " +
                                 std::to_string(table) + " lacks");
        }
    }
    return faults;
}

} // namespace document_test
