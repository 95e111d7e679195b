#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xq {

// One cell of one table; table id 0 when only a row and a column were given.
struct coord_t {
    int32_t table_id = 0;
    int32_t row = 0;
    int32_t col = 0;

    coord_t() = default;
    coord_t(int32_t r, int32_t c) : row(r), col(c) {}
    coord_t(int32_t t, int32_t r, int32_t c) : table_id(t), row(r), col(c) {}

    bool operator==(const coord_t&) const = default;
};

// A cell reference as a range corner and a formula reference carry it.
struct ref_t {
    int32_t table_id = 0;
    int32_t row = 0;
    int32_t col = 0;
    uint8_t mark = 1;
    uint8_t row_abs = 0;
    uint8_t col_abs = 0;

    ref_t() = default;
    ref_t(int32_t r, int32_t c) : row(r), col(c) {}
    ref_t(int32_t t, int32_t r, int32_t c) : table_id(t), row(r), col(c) {}

    bool operator==(const ref_t&) const = default;
};

// A closed rectangle of cells; neither validated nor normalised by itself.
struct range_t {
    ref_t first;
    ref_t last;

    range_t() = default;
    range_t(int32_t first_row, int32_t first_col, int32_t last_row, int32_t last_col)
        : first(first_row, first_col), last(last_row, last_col) {}
    range_t(const ref_t& f, const ref_t& l) : first(f), last(l) {}

    bool operator==(const range_t&) const = default;

    // "(first.row,first.col,last.row,last.col)"
    std::string to_string() const;

    // Hashes the six integers only: ranges differing in a flag hash equal but compare unequal.
    struct hash {
        size_t operator()(const range_t& r) const noexcept;
    };
};

} // namespace xq
