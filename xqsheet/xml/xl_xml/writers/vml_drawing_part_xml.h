#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/range.h"
#include "common/include/xml/xml_node.h"

#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/saved_ids.h"

namespace xq {

class vml_drawing_part;

// Writer of the legacy VML drawing part. A new drawing gets one hidden note shape per comment
// of the parent worktable, in the order of the comments part, each with the box spreadsheet
// programs give a new note beside its cell. A loaded one is written back as read: its other
// shapes as they were, the note of a comment kept unchanged with its own look, only tied to
// where its cell now stands; a note whose comment went or changed is left out. A comment with
// no note in any of the sheet's drawings gets a generated one in the drawing the sheet names
// for its comments, numbered past the ids every drawing of the sheet already gives.
class vml_drawing_part_xml : public output_handler {
public:
    explicit vml_drawing_part_xml(const vml_drawing_part& part) : m_part(part) {}

    const vml_drawing_part& part() const noexcept { return m_part; }

    void output() override;

private:
    // Whether the drawing shows the sheet's notes; if so, the comments whose note it holds, by
    // the note's number, and those that get a generated note here: comments tied to no note of
    // the sheet's drawings, in the drawing the sheet names for its comments.
    bool tie_comments__(std::unordered_map<std::int32_t, coord_t>& tied, std::vector<coord_t>& generated) const;
    // Takes the shape numbers every legacy drawing of the sheet gives.
    void collect_taken__();
    // One note shape for a 0-based row and column; takes the next free shape number.
    void write_shape__(std::int32_t row, std::int32_t col);
    void write_kept__(const xml::sxml::xml_node_t& root);
    // A loaded note whose comment now stands at cell (counting from 1); its row, column and
    // anchor move by as much as the cell moved from the row and column it was read with.
    void write_kept_note__(const xml::sxml::xml_node_t& shape, const vml_drawing_t::shape_record& note,
                           const coord_t& cell);

    const vml_drawing_part& m_part;
    xml::xml_writer* m_writer = nullptr;
    static constexpr std::string_view m_prefix = "_x0000_s";
    // A writer is made for each save, so every save numbers the shapes of a part from 1025.
    std::int32_t m_next_shape = 1025;
    // Shape numbers a loaded drawing already gives.
    std::set<std::int32_t> m_taken;
    // The value written for a kept attribute: relationship ids as this save gave them, looked up
    // in the part's ids read once; an element naming an id the save does not keep is left out.
    saved_ids_t m_saved_ids;
    kept_value_t m_ids;
};

} // namespace xq
