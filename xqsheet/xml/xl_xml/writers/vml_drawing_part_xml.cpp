#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/include/limits.h"
#include "common/include/xml/attribute_lookup.h"
#include "common/include/xml/namespace_scope.h"
#include "common/include/xml/tree_walk.h"
#include "mta/table/comment.h"
#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/kept_nodes.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/xml/xl_xml/writers/kept_elements.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// VML spells its style attributes between apostrophes.
void write_style_attr(xml::xml_writer& writer, std::string_view style)
{
    writer.text(" style='");
    writer.text(style);
    writer.text("'");
}

void write_empty(xml::xml_writer& writer, std::string_view name, std::string_view attr_name, std::string_view value)
{
    writer.label(name);
    writer.attr(attr_name, value);
    writer.self_close();
}

void write_xml_start(xml::xml_writer& writer)
{
    writer.label("xml");
    writer.attr("xmlns:v", ns::vml);
    writer.attr("xmlns:o", ns::vml_office);
    writer.attr("xmlns:x", ns::vml_excel);
    writer.close();
}

void write_shape_layout(xml::xml_writer& writer)
{
    writer.label("o:shapelayout");
    writer.attr("v:ext", "edit");
    writer.close();
    writer.label("o:idmap");
    writer.attr("v:ext", "edit");
    writer.attr("data", "1");
    writer.self_close();
    writer.close("o:shapelayout");
}

// The text box type every note shape refers to.
void write_shape_type(xml::xml_writer& writer)
{
    writer.label("v:shapetype");
    writer.attr("id", "_x0000_t202");
    writer.attr("coordsize", "21600,21600");
    writer.attr("o:spt", "202");
    writer.attr("path", "m,l,21600r21600,l21600,xe");
    writer.close();
    write_empty(writer, "v:stroke", "joinstyle", "miter");
    writer.label("v:path");
    writer.attr("gradientshapeok", "t");
    writer.attr("o:connecttype", "rect");
    writer.self_close();
    writer.close("v:shapetype");
}

// Every note gets the same hidden box.
void write_note_box(xml::xml_writer& writer)
{
    writer.attr("type", "#_x0000_t202");
    write_style_attr(writer, "position:absolute; margin-left:1015.5pt;margin-top:9pt;width:96pt;"
                             "height:63.5pt;z-index:1; visibility:hidden");
    writer.attr("fillcolor", "infoBackground [80]");
    writer.attr("strokecolor", "none [81]");
    writer.attr("o:insetmode", "auto");
    writer.close();
    write_empty(writer, "v:fill", "color2", "infoBackground [80]");
    writer.label("v:shadow");
    writer.attr("color", "none [81]");
    writer.attr("obscured", "t");
    writer.self_close();
    write_empty(writer, "v:path", "o:connecttype", "none");
    writer.label("v:textbox");
    write_style_attr(writer, "mso-direction-alt:auto");
    writer.close();
    writer.label("div");
    write_style_attr(writer, "text-align:left");
    writer.self_close();
    writer.close("v:textbox");
}

// The box spreadsheet programs give a new note, as x:Anchor counts (0-based): from one column
// right of its cell and the row above it, two columns wide and four rows high, with their usual
// offsets in pixels, moved back inside the sheet at its last row and column.
std::string new_note_anchor(std::int32_t row, std::int32_t col)
{
    const Limits& sheet = Limits::get();
    const std::int32_t left = std::min(col + 1, sheet.last_col - 3);
    const std::int32_t top = std::clamp(row - 1, 0, sheet.last_row - 5);
    const std::array<std::int32_t, 8> values{left, 15, top, 10, left + 2, 15, top + 4, 4};
    std::string anchor;
    number_buffer buffer;
    for (const std::int32_t value : values) {
        if (!anchor.empty())
            anchor += ", ";
        anchor += integer_text(buffer, value);
    }
    return anchor;
}

// The cell the note belongs to, as 0-based row and column, with the box beside it.
void write_client_data(xml::xml_writer& writer, std::int32_t row, std::int32_t col)
{
    number_buffer buffer;
    writer.label("x:ClientData");
    writer.attr("ObjectType", "Note");
    writer.close();
    for (const std::string_view flag : {"x:MoveWithCells", "x:SizeWithCells"}) {
        writer.label(flag);
        writer.self_close();
    }
    writer.open("x:Anchor");
    writer.text(new_note_anchor(row, col));
    writer.close("x:Anchor");
    writer.open("x:AutoFill");
    writer.text("False");
    writer.close("x:AutoFill");
    writer.open("x:Row");
    writer.text(integer_text(buffer, row));
    writer.close("x:Row");
    writer.open("x:Column");
    writer.text(integer_text(buffer, col));
    writer.close("x:Column");
    writer.close("x:ClientData");
}


namespace sxml = xml::sxml;

// The number of a shape id "_x0000_s1025", or nothing for another text.
std::optional<std::int32_t> shape_number(std::string_view id)
{
    constexpr std::string_view prefix = "_x0000_s";
    if (!id.starts_with(prefix))
        return std::nullopt;
    id.remove_prefix(prefix.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (error != std::errc() || end != id.data() + id.size())
        return std::nullopt;
    return number;
}

// The shape numbers given anywhere below the element: ids, and the o:spid of shapes whose id
// is a name.
void collect_shape_numbers(const sxml::xml_node_t& element, std::set<std::int32_t>& taken)
{
    sxml::for_each_in_tree(element, [&taken](const sxml::xml_node_t& node) {
        for (const sxml::node_attr_t* a = node.first_attribute; a; a = a->next)
            if (name_is(a->name, "id") || name_is(a->name, "o:spid"))
                if (const auto number = shape_number(a->value ? a->value : ""))
                    taken.insert(*number);
    });
}

// The shape numbers a drawing kept as bytes gives, wherever an id of that form stands in it.
void collect_shape_numbers(std::string_view bytes, std::set<std::int32_t>& taken)
{
    constexpr std::string_view prefix = "_x0000_s";
    for (std::size_t at = bytes.find(prefix); at != std::string_view::npos; at = bytes.find(prefix, at + 1)) {
        const std::size_t digits = at + prefix.size();
        const std::size_t end = std::min(bytes.find_first_not_of("0123456789", digits), bytes.size());
        if (const auto number = shape_number(bytes.substr(at, end - at)))
            taken.insert(*number);
    }
}

// The anchor's numbers moved by rows and columns as text. The box keeps its size and stays on
// the sheet: a move that would take it past the first or the last line takes it to that line.
std::string moved_anchor(vml_drawing_t::anchor_t anchor, std::int32_t rows, std::int32_t cols)
{
    const Limits& limits = Limits::get();
    // The numbers were brought inside the sheet when read: no sum here leaves 32 bits.
    const auto move = [&anchor](std::size_t first, std::size_t last, std::int32_t by, std::int32_t last_line) {
        by = std::clamp(by, -std::min(anchor[first], anchor[last]), last_line - std::max(anchor[first], anchor[last]));
        anchor[first] += by;
        anchor[last] += by;
    };
    move(0, 4, cols, limits.last_col - 1);
    move(2, 6, rows, limits.last_row - 1);
    std::string moved;
    for (std::size_t i = 0; i < anchor.size(); ++i) {
        if (i > 0)
            moved += ", ";
        moved += std::to_string(anchor[i]);
    }
    return moved;
}

void write_text_element(xml::xml_writer& writer, const sxml::xml_node_t& element, std::string_view text)
{
    writer.label(element.name);
    write_kept_attributes(writer, element, {}, {}, "style");
    writer.close();
    writer.value(text);
    writer.close(element.name);
}

// Shapes name their pictures by relationship id (o:relid, r:id), which the save numbers anew.
bool names_relationship(const sxml::xml_node_t&, const sxml::node_attr_t& attribute)
{
    const std::string_view name = attribute.name;
    return name.ends_with(":relid") || name.starts_with("r:");
}

// Whether the loaded drawing has the text box type the generated notes refer to.
bool has_note_type(const sxml::xml_node_t& root)
{
    for (const sxml::xml_node_t* child = root.first_child; child; child = child->next_sibling)
        if (element_is(child, "shapetype", ns::vml))
            if (const char* id = get_attr_value("id", child->first_attribute); id && std::string_view(id) == "_x0000_t202")
                return true;
    return false;
}

} // namespace

void vml_drawing_part_xml::output()
{
    m_writer = &m_part.output_writer();
    if (const sxml::xml_node_t* kept = kept_document_element(m_part.kept_root())) {
        write_kept__(*kept);
        return;
    }
    write_xml_start(*m_writer);
    write_shape_layout(*m_writer);
    write_shape_type(*m_writer);
    std::unordered_map<std::int32_t, coord_t> tied;
    std::vector<coord_t> generated;
    tie_comments__(tied, generated);
    if (!generated.empty())
        collect_taken__();
    for (const coord_t& cell : generated)
        write_shape__(cell.row - 1, cell.col - 1);
    m_writer->close("xml");
}

bool vml_drawing_part_xml::tie_comments__(std::unordered_map<std::int32_t, coord_t>& tied,
                                          std::vector<coord_t>& generated) const
{
    const worktable_t* worktable = m_part.get_component()->parent_worktable_();
    if (!worktable)
        return false;
    const std::vector<const vml_drawing_part*> drawings = worktable->note_drawings();
    if (std::find(drawings.begin(), drawings.end(), &m_part) == drawings.end())
        return false;
    // Generated notes go to the drawing the sheet names for its comments.
    const bool generates = drawings.front() == &m_part;
    std::set<std::int32_t> own;
    std::set<std::int32_t> elsewhere;
    for (const vml_drawing_part* drawing : drawings)
        for (const vml_drawing_t::shape_record& note : drawing->drawing().shapes())
            (drawing == &m_part ? own : elsewhere).insert(note.serial);
    const mta::utils::cell_comment& comments = worktable->get_comments();
    for (const coord_t& cell : comments.get_comment_coords()) {
        const std::int32_t serial = comments.shape(cell.row, cell.col);
        if (own.contains(serial))
            tied.emplace(serial, cell);
        else if (generates && !elsewhere.contains(serial))
            generated.push_back(cell);
    }
    return true;
}

void vml_drawing_part_xml::collect_taken__()
{
    // Every legacy drawing of the sheet, the header and footer one too, and one kept as bytes.
    const xml_part_t* parent = m_part.get_parent();
    if (!parent)
        return;
    for (const auto& child : parent->get_child_parts()) {
        if (child->get_kind() != vml_drawing_part::kind)
            continue;
        // Notes held packed out of the kept tree give their numbers from their markup.
        for (const vml_drawing_t::shape_record& note : child->as<vml_drawing_part>().drawing().shapes())
            collect_shape_numbers(note.markup, m_taken);
        if (const sxml::xml_node_t* root = kept_document_element(child->kept_root()))
            collect_shape_numbers(*root, m_taken);
        else if (!child->get_data().empty())
            collect_shape_numbers(std::string_view(child->get_data().data(), child->get_data().size()), m_taken);
    }
}


void vml_drawing_part_xml::write_kept__(const sxml::xml_node_t& root)
{
    m_saved_ids = saved_ids_t(m_part, m_part.get_target());
    m_ids = m_saved_ids.kept_value(names_relationship);
    // A note tied to no comment goes; the drawing of header and footer pictures shows none.
    std::unordered_map<std::int32_t, coord_t> tied;
    std::vector<coord_t> generated;
    const bool notes_here = tie_comments__(tied, generated);
    // The notes of the top element, held packed out of the kept tree, in the order of reading.
    std::vector<const vml_drawing_t::shape_record*> notes;
    for (const vml_drawing_t::shape_record& note : m_part.drawing().shapes())
        if (!note.markup.empty())
            notes.push_back(&note);
    if (!generated.empty())
        collect_taken__();

    m_writer->label(root.name);
    write_kept_attributes(*m_writer, root, {}, m_ids, "style");
    // The generated notes use these prefixes, which a drawing of other shapes may not bind.
    static constexpr std::array<std::pair<const char*, std::string_view>, 3> bindings{
        {{"xmlns:v", ns::vml}, {"xmlns:o", ns::vml_office}, {"xmlns:x", ns::vml_excel}}};
    if (!generated.empty())
        for (const auto& [prefix, uri] : bindings)
            if (!get_attr_value(prefix, root.first_attribute))
                m_writer->attr(prefix, uri);
    m_writer->close();
    // Each note is unpacked in turn into one pool, which it leaves as it was, its names resolved
    // against the drawing's bindings, taken once.
    sxml::xml_pool_t pool;
    sxml::namespace_scope in_scope;
    in_scope.reach(&root);
    auto next = notes.begin();
    const auto write_notes_after = [&](const sxml::xml_node_t* child) {
        for (; next != notes.end() && (*next)->after == child; ++next) {
            const vml_drawing_t::shape_record& note = **next;
            const sxml::xml_node_t* shape = unpack_kept_tree(pool, note.markup, &root, in_scope);
            collect_shape_numbers(*shape, m_taken);
            if (!notes_here)
                write_kept_element(*m_writer, *shape, {}, m_ids, "style");
            else if (const auto cell = tied.find(note.serial); cell != tied.end())
                write_kept_note__(*shape, note, cell->second);
            pool.erase_node(shape);
        }
    };
    write_notes_after(nullptr);
    for (const sxml::xml_node_t* child = root.first_child; child; child = child->next_sibling) {
        write_kept_element(*m_writer, *child, {}, m_ids, "style");
        write_notes_after(child);
    }
    if (!generated.empty() && !has_note_type(root))
        write_shape_type(*m_writer);
    for (const coord_t& cell : generated)
        write_shape__(cell.row - 1, cell.col - 1);
    m_writer->close(root.name);
}

void vml_drawing_part_xml::write_kept_note__(const sxml::xml_node_t& shape, const vml_drawing_t::shape_record& note,
                                             const coord_t& cell)
{
    const std::int32_t rows = cell.row - 1 - note.row;
    const std::int32_t cols = cell.col - 1 - note.col;
    if (rows == 0 && cols == 0 && !note.anchor_moved_inside) {
        write_kept_element(*m_writer, shape, {}, m_ids, "style");
        return;
    }
    number_buffer buffer;
    m_writer->label(shape.name);
    write_kept_attributes(*m_writer, shape, {}, m_ids, "style");
    m_writer->close();
    if (shape.value)
        m_writer->value(shape.value);
    for (const sxml::xml_node_t* child = shape.first_child; child; child = child->next_sibling) {
        if (!element_is(child, "ClientData", ns::vml_excel)) {
            write_kept_element(*m_writer, *child, {}, m_ids, "style");
            continue;
        }
        m_writer->label(child->name);
        write_kept_attributes(*m_writer, *child, {}, m_ids, "style");
        m_writer->close();
        for (const sxml::xml_node_t* data = child->first_child; data; data = data->next_sibling) {
            if (element_is(data, "Row", ns::vml_excel))
                write_text_element(*m_writer, *data, integer_text(buffer, cell.row - 1));
            else if (element_is(data, "Column", ns::vml_excel))
                write_text_element(*m_writer, *data, integer_text(buffer, cell.col - 1));
            else if (element_is(data, "Anchor", ns::vml_excel) && note.anchor)
                write_text_element(*m_writer, *data, moved_anchor(*note.anchor, rows, cols));
            else
                write_kept_element(*m_writer, *data, {}, m_ids, "style");
        }
        m_writer->close(child->name);
    }
    m_writer->close(shape.name);
}

void vml_drawing_part_xml::write_shape__(std::int32_t row, std::int32_t col)
{
    while (m_taken.contains(m_next_shape))
        ++m_next_shape;
    number_buffer buffer;
    m_writer->label("v:shape");
    m_writer->plain_attr("id", std::string(m_prefix) + std::string(integer_text(buffer, m_next_shape++)));
    write_note_box(*m_writer);
    write_client_data(*m_writer, row, col);
    m_writer->close("v:shape");
}

} // namespace xq
