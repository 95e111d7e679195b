#pragma once

#include <cstdint>
#include <string_view>

#include "common/include/a1.h"
#include "common/include/range.h"
#include "mta/types/tabledef_ref.h"

namespace xq::mta {

// What a table knows of its document: the reference mode, the sheet names, structured table
// references and the external references of its formulas. The document implements it; the
// table owns the object.
//
// An external reference is keyed by three names, always in the order document (file name),
// sheet, grid (the table's name); its id is negative and its ranges are the cells of that
// table that formulas refer to.
class document_model_access {
public:
    document_model_access() = default;
    document_model_access(const document_model_access&) = delete;
    document_model_access& operator=(const document_model_access&) = delete;

    // The workbook's formula reference mode.
    virtual int32_t get_ref_mode() const = 0;
    // The name of the sheet of the table with that registry id.
    virtual std::string_view get_group_name(int32_t table_id) const = 0;
    // The place of that table's sheet among the workbook's sheets, from 0; -1 for no sheet.
    virtual int64_t get_sheet_position(int32_t table_id) const = 0;
    // The cells a structured table reference selects, seen from the cell at.
    virtual range_set_t get_table_ref_range(const coord_t& at, std::string_view table_name, tabledef_item_enum item,
                                            std::string_view first_column, std::string_view second_column) const = 0;
    // How many external workbooks the document links to (its external link parts).
    virtual int32_t external_link_count() const = 0;
    // Forgets the external references, as remove_all_ext_keys does.
    virtual void init() = 0;
    // Loads every workbook an external reference names; load failures are thrown.
    virtual bool load_all_ext_ref() = 0;
    // The id of the external key, added when new.
    virtual int32_t add_ext_key(std::string_view document, std::string_view sheet, std::string_view grid) = 0;
    // Adds a referenced range under a key id; an id never handed out is ignored.
    virtual void add_ext_ref(int32_t id, const range_t& range) = 0;
    virtual bool contains_ext_group(std::string_view document, std::string_view sheet) const = 0;
    virtual bool contains_ext_key(std::string_view document, std::string_view sheet, std::string_view grid) const = 0;
    // Whether a range added under the key shares a cell with the range, or holds the cell.
    virtual bool contains_ext_range(std::string_view document, std::string_view sheet, std::string_view grid,
                                    const range_t& range) const = 0;
    virtual bool contains_ext_ref(std::string_view document, std::string_view sheet, std::string_view grid,
                                  const coord_t& cell) const = 0;
    // Forgets the keys that name a document and every range; numbering starts again at -1
    // (below the ids of the keys that stay).
    virtual void remove_all_ext_keys() = 0;

    virtual ~document_model_access() = default;
};

} // namespace xq::mta
