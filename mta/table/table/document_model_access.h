#pragma once

#include <cstdint>
#include <string_view>

#include "common/include/a1.h"
#include "common/include/range.h"
#include "mta/types/tabledef_ref.h"

namespace xq::mta {

// What a table knows of its document: the reference mode, the sheet names, structured table
// references and external references. The document implements it; the table owns the object.
class document_model_access {
public:
    document_model_access() = default;
    document_model_access(const document_model_access&) = delete;
    document_model_access& operator=(const document_model_access&) = delete;
    virtual ~document_model_access() = default;

    // The workbook's formula reference mode.
    virtual int32_t get_ref_mode() const = 0;
    // The name of the sheet of the table with that registry id.
    virtual std::string_view get_group_name(int32_t table_id) const = 0;
    // The (negative) id of the external key, added when new.
    virtual int32_t add_ext_key(std::string_view file, std::string_view sheet, std::string_view name) = 0;
    // The cells a structured table reference selects, seen from the cell at.
    virtual range_set_t get_table_ref_range(const coord_t& at, std::string_view table_name, tabledef_item_enum item,
                                            std::string_view first_column, std::string_view second_column) const = 0;
};

} // namespace xq::mta
