#pragma once

#include <string>
#include <string_view>

#include "mta/formula/formula_cell.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"
#include "readers_support.h"
#include "styles_support.h"
#include "tests/components/components_support.h"
#include "xqsheet/core/components/include/shared_string_table.h"

namespace readers_test {

// A worksheet of a standard package with its worktable, read through its component as a load
// reads it, and the workbook's shared-strings component.
struct loaded_table {
    components_test::document doc;
    xq::worksheet_t* ws = nullptr;
    xq::worktable_t* table = nullptr;

    loaded_table()
    {
        doc.workbook.set_file_format(xq::file_format_enum::standard_package);
        ws = doc.workbook.add_worksheet("A", UINT64_MAX);
        table = ws->add_worktable({});
    }
    // Gives the table a styles sheet with count cell formats.
    void cell_formats(int count)
    {
        std::string xfs;
        for (int i = 0; i < count; ++i)
            xfs += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
        table->get_style_manager()->import_from(read_styles(styles(
            "<fonts count=\"1\"><font/></fonts><fills count=\"1\"><fill/></fills><borders count=\"1\"><border/></borders>"
            "<cellXfs>" + xfs + "</cellXfs>")));
    }
    // The reader's message of a failed read of the strings part; "" when it reads.
    std::string strings(std::string_view body)
    {
        xq::shared_string_table_t* sst = doc.workbook.demand_shared_string_table__();
        return failure(std::string("<sst xmlns=\"") + main_ns + "\">" + std::string(body) + "</sst>",
                       [sst](const xml_node_t* node) { return read_node(sst->part_(), node); });
    }
    // The reader's message of a failed read of the sheet; "" when it reads.
    std::string load(std::string_view sheet_data)
    {
        return failure(sheet("<sheetData>" + std::string(sheet_data) + "</sheetData>"),
                       [this](const xml_node_t* node) { return read_node(ws->part_(), node); });
    }
    xq::mta::cell_t cell(int row, int col) const { return table->get_cell(row, col); }
    // The cached result of the formula at the cell.
    const std::optional<xq::mta::formula::formula_result_t>* cached(int row, int col) const
    {
        const xq::mta::formula::formula_cell* formula = table->get_formula_cell__(row, col);
        return formula ? &formula->get_formula_value() : nullptr;
    }
};

} // namespace readers_test
