#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/range.h"

namespace xq {

// Actions that sheet protection can lock; a set bit locks the action while the sheet is
// protected.
enum protect_items_enum : std::uint32_t {
    protect_select_locked_cells = 0x0001,
    protect_select_unlocked_cells = 0x0002,
    protect_objects = 0x0004,
    protect_scenarios = 0x0008,
    protect_auto_filter = 0x0010,
    protect_insert_columns = 0x0020,
    protect_insert_rows = 0x0040,
    protect_insert_hyperlinks = 0x0080,
    protect_delete_columns = 0x0100,
    protect_delete_rows = 0x0200,
    protect_format_cells = 0x0400,
    protect_format_columns = 0x0800,
    protect_format_rows = 0x1000,
    protect_sort = 0x2000,
    protect_pivot_tables = 0x4000,
    // Every item but the two selections.
    protect_all_but_selection = 0xFFFC,
};

// The protection of one sheet as its sheetProtection element holds it.
struct sheet_protection {
    int32_t algorithmName = 0;
    int32_t spinCount = 0;
    // The legacy 16-bit hash as four upper-case hexadecimal digits, or empty.
    std::string password;
    std::string hashValue;
    std::string saltValue;
    bool sheet = false;
    std::uint32_t items = 0;
    // Read from the sheet's file: written back even while the sheet is not protected, since its
    // permissions are what a later protection in another program starts from.
    bool read = false;
};

// A named range that stays editable while its sheet is protected.
struct protected_range {
    std::string name;
    // 0 for none, then MD2 (1) to WHIRLPOOL (10).
    int32_t algorithmName = 0;
    range_t sqref;
    // The ranges after the first of a file's blank-separated list, in reading order.
    std::vector<range_t> further_sqref;
    int32_t spinCount = 0;
    std::string hashValue;
    std::string saltValue;
    std::vector<std::string> securityDescriptor;
};

// Kept in insertion order, unique by name, so that saving writes them in a stable order.
using protected_ranges = std::vector<protected_range>;

// Adds the record unless its name is taken; a taken name keeps its earlier record.
bool insert_protected_range(protected_ranges& ranges, protected_range record);

} // namespace xq
