#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xq::mta {

// The tableType attribute.
enum class tabledef_type_enum : int32_t { worksheet = 0, queryTable = 1, xml = 2 };

// The function a column shows in the totals row (the totalsRowFunction attribute).
enum class totals_row_func_enum : int32_t {
    none = 0,
    average = 1,
    count = 2,
    countNums = 3,
    custom = 4,
    min = 5,
    max = 6,
    stdDev = 7,
    sum = 8,
    var = 9,
};

// The attributes of a table part, named as the attributes they carry; -1 means none.
struct tabledef_attr_t {
    int32_t id = -1;
    int32_t connectionId = -1;
    int32_t dataDxfId = -1;
    int32_t tableBorderDxfId = -1;
    int32_t headerRowCount = 1;
    int32_t headerRowDxfId = -1;
    int32_t headerRowBorderDxfId = -1;
    int32_t totalsRowCount = 0;
    int32_t totalsRowDxfId = -1;
    int32_t totalsRowBorderDxfId = -1;
    bool insertRow = false;
    bool insertRowShift = false;
    // What a part without the attribute means.
    bool totalsRowShown = true;
    bool published = false;
};

struct tabledef_style_info_t {
    std::string name = "TableStyleMedium2";
    bool showRowStripes = true;
    bool showColumnStripes = false;
    bool showFirstColumn = false;
    bool showLastColumn = false;
};

// One column of a table; the name is mirrored in its header cell.
struct tabledef_column_t {
    // Any the file format allows, 0 to 4,294,967,295.
    uint32_t id = 0;
    int32_t dataDxfId = -1;
    int32_t headerRowDxfId = -1;
    // The query field's id, 0 to 4,294,967,295; -1 for none.
    int64_t queryTableFieldId = -1;
    int32_t totalsRowDxfId = -1;
    totals_row_func_enum totalsRowFunction = totals_row_func_enum::none;
    std::string name;
    std::string uniqueName;
    // Only the first column's label is shown.
    std::string totalsRowLabel;
    std::string dataCellStyle;
    std::string headerRowCellStyle;
    std::string totalsRowCellStyle;
    bool totals_formula_array = false;
    bool calculated_formula_array = false;
    // 0 default, 1 preserve.
    int32_t calculated_formula_space = 0;
    bool denormalized = false;
    int32_t mapId = -1;
    std::string xmlDataType;
    std::string xpath;
    std::string totals_formula;
    std::string calculated_formula;
};

// What one column edit did to a table: the records it removed, and the positions the columns it
// added hold afterwards, in order.
struct column_change_t {
    std::vector<tabledef_column_t> removed;
    std::vector<std::size_t> added;
};

} // namespace xq::mta
