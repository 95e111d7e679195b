/*
 * Builds style settings for table tests, plus a lookup of the style id a column holds for a cell.
 */
#pragma once

#include "mta/table/cell/column.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/table.h"

namespace table_test {

// A solid fill whose foreground is the given theme colour.
inline xq::mta::style_settings_t filled(uint16_t theme)
{
    xq::mta::fill_t fill;
    fill.patternType = xq::mta::pattern_type_enum::solid;
    fill.fgColor = xq::color_t::from_theme(theme);
    xq::mta::style_settings_t s;
    s.set_fill(fill);
    return s;
}

inline xq::mta::style_settings_t bold()
{
    xq::mta::font_t font;
    font.b = true;
    xq::mta::style_settings_t s;
    s.set_font(font);
    return s;
}

// The cell's own style id, 0 when its column was never created.
inline uint16_t own_style_id(const xq::mta::Table& table, int32_t row, int32_t col)
{
    const xq::mta::Column* column = table.columns().get_column(col);
    // A missing column yields 0 instead of creating the column.
    return column ? column->get_style_id(row) : 0;
}

} // namespace table_test
