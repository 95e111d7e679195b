#pragma once

#include <cstdint>

namespace xq {

// A colour of the styles part, named by whichever fields are given: automatic, a palette
// index, a theme index, an ARGB value (low 32 bits), and a tint applied on top.
//
// Two ways in. The interface setters treat 0 as "no such field", as callers of the public
// style interface expect. The load_ functions take an attribute read from a file and keep it
// given even when it is 0: theme="0" and indexed="0" are ordinary colours (white text on a
// dark fill) and must survive a round trip.
class color_t {
public:
    color_t() = default;

    // A given field of a built-in table; 0 counts as given, as if read from a file.
    static color_t from_indexed(uint16_t indexed);
    static color_t from_theme(uint16_t theme, double tint = 0.0);
    static color_t from_rgb(uint64_t rgb);

    void load_indexed(uint16_t value);
    void load_theme(uint16_t value);
    void load_rgb(uint64_t value);

    void set_auto(bool value) { m_auto = value; }
    void set_indexed(uint16_t value);
    void set_theme(uint16_t value);
    void set_rgb(uint64_t value);
    void set_tint(double value) { m_tint = value; }

    bool is_auto() const { return m_auto; }
    uint16_t indexed() const { return m_indexed; }
    uint16_t theme() const { return m_theme; }
    uint64_t rgb() const { return m_rgb; }
    double tint() const { return m_tint; }

    bool has_indexed() const { return m_indexed != 0 || (m_given & indexed_given) != 0; }
    bool has_theme() const { return m_theme != 0 || (m_given & theme_given) != 0; }
    bool has_rgb() const { return m_rgb != 0 || (m_given & rgb_given) != 0; }
    bool has_tint() const { return m_tint != 0.0; }

    // False for "no colour": no field given.
    bool is_set() const { return m_auto || has_indexed() || has_theme() || has_rgb() || has_tint(); }

    void clear() { *this = color_t(); }

    // Every field exactly (a NaN tint never matches), and whether each field was given.
    bool operator==(const color_t& other) const;

private:
    enum : uint8_t { indexed_given = 1, theme_given = 2, rgb_given = 4 };

    bool m_auto = false;
    uint16_t m_indexed = 0;
    uint16_t m_theme = 0;
    uint64_t m_rgb = 0;
    double m_tint = 0.0;
    uint8_t m_given = 0;
};

} // namespace xq
