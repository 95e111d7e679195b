/*
 * Hashes the style records by feeding their fields one by one into a hasher that mixes each into a
 * running seed. The template operator<< turns enums, integers and bools into integers, floats and
 * strings through std::hash, and the free operator<< overloads feed colours, alignment and
 * protection field by field. Mixing depends on order, so each record hash feeds its fields in one
 * fixed order. A dxf first feeds which of its parts are present, then hashes each present part,
 * the font, fill and border through their own hashes.
 */
#include "mta/table/style/style_hash.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace xq::mta {

namespace {

class hasher {
public:
    template <class T>
    hasher& operator<<(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            mix(static_cast<uint64_t>(value));
        else if constexpr (std::is_floating_point_v<T>)
            mix(value == 0.0 ? 0 : std::hash<T>()(value)); // 0.0 and -0.0 are equal
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            mix(std::hash<std::string_view>()(value));
        else
            mix(static_cast<uint64_t>(value));
        return *this;
    }

    size_t value() const { return m_seed; }

private:
    // Each step uses the seed so far, so swapping two fields gives another hash.
    void mix(uint64_t v) { m_seed ^= v + 0x9e3779b97f4a7c15ULL + (m_seed << 6) + (m_seed >> 2); }

    size_t m_seed = 0;
};

hasher& operator<<(hasher& h, const color_t& c)
{
    return h << c.is_auto() << c.indexed() << c.theme() << c.rgb() << c.tint() << c.has_indexed() << c.has_theme()
              << c.has_rgb();
}

hasher& operator<<(hasher& h, const alignment_t& a)
{
    return h << a.relativeIndent << a.indent << a.readingOrder << a.textRotation << a.horizontal << a.vertical
             << a.wrapText << a.shrinkToFit << a.justifyLastLine;
}

hasher& operator<<(hasher& h, const Protection& p)
{
    return h << p.hidden << p.locked;
}

} // namespace

size_t font_hash::operator()(const font_t& f) const
{
    hasher h;
    h << f.name << f.sz << f.color << f.family << f.scheme << f.charset << f.u << f.vertAlign << f.b << f.i
      << f.strike << f.outline << f.shadow << f.condense << f.extend;
    return h.value();
}

size_t fill_hash::operator()(const fill_t& f) const
{
    hasher h;
    // The stop count goes in before the stops, and each stop's position is hashed exactly, as Stop
    // equality compares it.
    h << f.patternType << f.fgColor << f.bgColor << f.gradient.type << f.gradient.stop.size();
    for (const gradien_fill::Stop& stop : f.gradient.stop)
        h << stop.color << stop.position;
    return h.value();
}

size_t border_hash::operator()(const border_t& b) const
{
    hasher h;
    for (border_index which : all_border_sides)
        h << b.side(which).style << b.side(which).color;
    h << b.flags;
    return h.value();
}

size_t xf_hash::operator()(const xf_t& x) const
{
    hasher h;
    h << x.numFmtId << x.fontId << x.fillId << x.borderId << x.alignment << x.protection << x.pivotButton
      << x.quotePrefix << x.apply;
    return h.value();
}

size_t dxf_hash::operator()(const dxf_t& d) const
{
    hasher h;
    // Presence flags first, so an absent part and a present but default part hash apart.
    h << d.numFmt.has_value() << d.font.has_value() << d.fill.has_value() << d.border.has_value()
      << d.alignment.has_value() << d.protection.has_value();
    if (d.numFmt)
        h << d.numFmt->numFmtId << d.numFmt->formatCode;
    if (d.font)
        h << font_hash()(*d.font);
    if (d.fill)
        h << fill_hash()(*d.fill);
    if (d.border)
        h << border_hash()(*d.border);
    if (d.alignment)
        h << *d.alignment;
    if (d.protection)
        h << *d.protection;
    return h.value();
}

} // namespace xq::mta
