#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "mta/table/comment.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/xml/xl_xml/writers/font_rules.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

// Each comment's index into the written author list. A comment whose author is not listed
// names the empty author, which is added for it: an authorId that names no author makes the
// part invalid.
std::vector<std::int32_t> author_ids(const mta::utils::cell_comment& store, const std::vector<coord_t>& cells,
                                     std::vector<std::string_view>& authors)
{
    std::vector<std::int32_t> ids;
    ids.reserve(cells.size());
    std::int32_t unnamed = -1;
    for (const coord_t& cell : cells) {
        const std::int32_t id = store.get_author_id(cell.row, cell.col);
        if (id >= 0 && static_cast<std::size_t>(id) < authors.size()) {
            ids.push_back(id);
            continue;
        }
        if (unnamed < 0) {
            const auto found = std::find(authors.begin(), authors.end(), std::string_view());
            unnamed = static_cast<std::int32_t>(found - authors.begin());
            if (found == authors.end())
                authors.emplace_back();
        }
        ids.push_back(unnamed);
    }
    return ids;
}

} // namespace

void worktable_comments_part_xml::output()
{
    m_writer = &m_part.output_writer();
    xml::xml_writer& writer = *m_writer;
    const worktable_t* worktable = m_part.get_component()->parent_worktable_();
    const mta::utils::cell_comment* store = worktable ? &worktable->get_comments() : nullptr;
    std::vector<coord_t> cells;
    std::vector<std::string_view> authors;
    std::vector<std::int32_t> ids;
    if (store) {
        cells = store->get_comment_coords();
        authors = store->get_authors();
        ids = author_ids(*store, cells, authors);
    }

    writer.label("comments");
    writer.attr("xmlns", ns::main);
    writer.attr("xmlns:mc", ns::markup_compatibility);
    writer.attr("xmlns:xr", ns::xr);
    writer.attr("mc:Ignorable", "xr");
    writer.close();
    writer.text("<authors>");
    for (const std::string_view name : authors)
        write_author__(name);
    writer.text("</authors><commentList>");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        number_buffer buffer;
        writer.label("comment");
        writer.attr("ref", a1_text(buffer, cells[i].row, cells[i].col));
        writer.attr_int("authorId", ids[i]);
        writer.attr("shapeId", "0");
        writer.close();
        writer.text("<text>");
        if (const mta::rich_text* text = store->richtext(cells[i].row, cells[i].col)) {
            for (std::uint64_t r = 0; const mta::rich_text_run* run = text->get_run(r); ++r) {
                writer.text("<r>");
                write_rPr__(run->font);
                writer.text("<t xml:space=\"preserve\">");
                write_text(writer, run->text);
                writer.text("</t></r>");
            }
        }
        writer.text("</text></comment>");
    }
    writer.text("</commentList>");
    writer.close("comments");
}

void worktable_comments_part_xml::write_author__(std::string_view name) const
{
    m_writer->text("<author>");
    write_text(*m_writer, name);
    m_writer->text("</author>");
}

void worktable_comments_part_xml::write_rPr__(const mta::font_t& font) const
{
    xml::xml_writer& writer = *m_writer;
    writer.text("<rPr>");
    write_run_properties(writer, font, run_spelling::trimmed);
    writer.text("</rPr>");
}

} // namespace xq
