#pragma once

#include <utility>
#include <vector>

#include "common/include/general_error.h"

namespace xq::detail {

// Collects boxes, each with the value it stands for, in the order they were added.
template <typename Coord, typename Value>
class rect_splitter {
public:
    struct rect_t {
        Coord first_x;
        Coord first_y;
        Coord last_x;
        Coord last_y;
        Value value;
    };

    // The box comes as exactly four numbers: first x, first y, last x, last y.
    void add(const std::vector<Coord>& box, Value value)
    {
        if (box.size() != 4)
            throw general_error("Wrong number of parameters.");
        m_rects.push_back({box[0], box[1], box[2], box[3], std::move(value)});
    }

    const std::vector<rect_t>& rects() const { return m_rects; }

private:
    std::vector<rect_t> m_rects;
};

} // namespace xq::detail
