/*
 * Implements the two ways colour fields are set. The from_ and load_ functions store the value and
 * mark it given, so 0 survives. The set_ functions store the value and clear the mark, so 0 reads
 * as absent. Equality compares the stored values and the resulting has_ answers.
 */
#include "mta/table/style/color.h"

namespace xq {

color_t color_t::from_indexed(uint16_t indexed)
{
    color_t c;
    c.load_indexed(indexed);
    return c;
}

color_t color_t::from_theme(uint16_t theme, double tint)
{
    color_t c;
    c.load_theme(theme);
    // The tint is stored as is; 0.0 counts as no tint.
    c.m_tint = tint;
    return c;
}

color_t color_t::from_rgb(uint64_t rgb)
{
    color_t c;
    c.load_rgb(rgb);
    return c;
}

void color_t::load_indexed(uint16_t value)
{
    m_indexed = value;
    m_given |= indexed_given;
}

void color_t::load_theme(uint16_t value)
{
    m_theme = value;
    m_given |= theme_given;
}

void color_t::load_rgb(uint64_t value)
{
    m_rgb = value;
    m_given |= rgb_given;
}

void color_t::set_indexed(uint16_t value)
{
    m_indexed = value;
    // Clearing the mark lets a later set_ of 0 remove a field that load_ had made given.
    m_given &= ~indexed_given;
}

void color_t::set_theme(uint16_t value)
{
    m_theme = value;
    m_given &= ~theme_given;
}

void color_t::set_rgb(uint64_t value)
{
    m_rgb = value;
    m_given &= ~rgb_given;
}

bool color_t::operator==(const color_t& other) const
{
    return m_auto == other.m_auto && m_indexed == other.m_indexed && m_rgb == other.m_rgb &&
           m_theme == other.m_theme && m_tint == other.m_tint && has_indexed() == other.has_indexed() &&
           has_rgb() == other.has_rgb() && has_theme() == other.has_theme();
}

} // namespace xq
