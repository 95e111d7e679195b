#pragma once

#include <cstdint>
#include <string_view>

#include "xqsheet/parts/output_handler.h"

namespace xq {

class vml_drawing_part;

// Writer of the legacy VML drawing part: one hidden note shape per comment of the parent
// worktable, in the order of the comments part, so that the n-th shape belongs to the n-th
// comment. The drawing is made afresh at every save; nothing of a loaded one is kept.
class vml_drawing_part_xml : public output_handler {
public:
    explicit vml_drawing_part_xml(const vml_drawing_part& part) : m_part(part) {}

    const vml_drawing_part& part() const noexcept { return m_part; }

    void output() override;

private:
    // One note shape for a 0-based row and column; takes the next shape number.
    void write_shape__(std::int32_t row, std::int32_t col);

    const vml_drawing_part& m_part;
    xml::xml_writer* m_writer = nullptr;
    static constexpr std::string_view m_prefix = "_x0000_s";
    // A writer is made for each save, so every save numbers the shapes of a part from 1025.
    std::int32_t m_next_shape = 1025;
};

} // namespace xq
