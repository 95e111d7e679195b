#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "mta/table/style/border.h"
#include "mta/table/style/cell_style.h"
#include "mta/table/style/fill.h"
#include "mta/table/style/font.h"
#include "mta/table/style/xf.h"

// The constant tables of the built-in named cell styles and the preset table style names.
// Built on first use and read-only afterwards, so any thread may read them.
namespace xq::mta {

// Rows referred to by the fontId, fillId and borderId of builtin_cell_style_xfs().
const std::vector<font_t>& builtin_fonts();
const std::vector<fill_t>& builtin_fills();
const std::vector<border_t>& builtin_borders();

// Row r is the format of the built-in style whose record has xfId r.
const std::vector<xf_t>& builtin_cell_style_xfs();
// Indexed by builtinId; empty where no built-in style has the number.
const std::vector<std::string>& builtin_cell_style_names();
// By exact name ("normal", not "Normal"); the keys view builtin_cell_style_names().
const std::unordered_map<std::string_view, cell_style>& builtin_cell_styles();

// The built-in style record of a name, or null.
const cell_style* find_builtin_cell_style(std::string_view name);
// The name of a builtinId; empty for a number no built-in style has.
std::string_view builtin_cell_style_name(int32_t builtin_id);

// "TableStyleLight1" .. "TableStyleLight21", "TableStyleMedium1" .. "TableStyleMedium28",
// "TableStyleDark1" .. "TableStyleDark11", in this order.
const std::vector<std::string>& preset_table_style_names();
const std::unordered_set<std::string_view>& preset_table_styles();

} // namespace xq::mta
