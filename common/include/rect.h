#pragma once

namespace xq {

// Plain geometry values: the table keeps its extent in EMU, an image its pixel size.
template <class T>
struct Point {
    T x{};
    T y{};

    bool operator==(const Point&) const = default;
};

template <class T>
struct rect_size {
    T width{};
    T height{};

    bool operator==(const rect_size&) const = default;
};

template <class T>
struct Rect {
    T left{};
    T top{};
    T width{};
    T height{};

    bool operator==(const Rect&) const = default;
};

} // namespace xq
