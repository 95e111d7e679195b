/*
 * Writes a worktable's comments part. It collects the commented cells and the author list from the
 * parent worktable's comment store and maps each comment to an index in that list. It then writes
 * the root, the authors and one comment per cell in the store's order. output sets m_writer, which
 * every write_ helper dereferences, so those helpers work only once output has started. With no
 * parent worktable, the part is written with empty author and comment lists.
 */
#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "mta/table/comment.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/writers/font_rules.h"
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
    // unnamed caches the index of the unnamed author, so the search and the append happen at most
    // once however many comments lack an author.
    std::int32_t unnamed = -1;
    for (const coord_t& cell : cells) {
        const std::int32_t id = store.get_author_id(cell.row, cell.col);
        // A stored id is used only when it falls inside the list. Negative or too-large ids fall
        // through to the unnamed author.
        if (id >= 0 && static_cast<std::size_t>(id) < authors.size()) {
            ids.push_back(id);
            continue;
        }
        if (unnamed < 0) {
            const auto found = std::find(authors.begin(), authors.end(), std::string_view());
            // For example, with two authors and no unnamed entry, found is the end, so unnamed
            // becomes 2 and an entry is appended at index 2.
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
    const worktable_t* worktable = m_part.get_component()->parent_worktable_();
    const mta::utils::cell_comment* store = worktable ? &worktable->get_comments() : nullptr;
    std::vector<coord_t> cells;
    std::vector<std::string_view> authors;
    std::vector<std::int32_t> ids;
    if (store) {
        cells = store->get_comment_coords();
        authors = store->get_authors();
        // author_ids may append to authors, so the author list is written only after it has run.
        ids = author_ids(*store, cells, authors);
    }
    write_comments_start__();
    write_authors__(authors);
    m_writer->open("commentList");
    // ids holds one entry per cell, so ids[i] pairs with cells[i]. store is non-null whenever
    // cells is non-empty.
    for (std::size_t i = 0; i < cells.size(); ++i)
        write_comment__(*store, cells[i], ids[i]);
    m_writer->close("commentList");
    m_writer->close("comments");
}

void worktable_comments_part_xml::write_comments_start__() const
{
    xml::xml_writer& writer = *m_writer;
    writer.label("comments");
    writer.attr("xmlns", ns::main);
    writer.attr("xmlns:mc", ns::markup_compatibility);
    writer.attr("xmlns:xr", ns::xr);
    writer.attr("mc:Ignorable", "xr");
    writer.close();
}

void worktable_comments_part_xml::write_authors__(const std::vector<std::string_view>& authors) const
{
    m_writer->open("authors");
    for (const std::string_view name : authors) {
        write_text_element(*m_writer, "author", name);
    }
    m_writer->close("authors");
}

void worktable_comments_part_xml::write_comment__(const mta::utils::cell_comment& store, const coord_t& cell,
                                                  std::int32_t author_id) const
{
    xml::xml_writer& writer = *m_writer;
    number_buffer buffer;
    writer.label("comment");
    writer.attr("ref", a1_text(buffer, cell.row, cell.col));
    writer.attr_int("authorId", author_id);
    // Every comment is written with shapeId 0.
    writer.attr("shapeId", "0");
    writer.close();
    writer.open("text");
    // Runs are read from index 0 until get_run returns null. A cell with no rich text gets an
    // empty text element.
    if (const mta::rich_text* text = store.richtext(cell.row, cell.col))
        for (std::uint64_t r = 0; const mta::rich_text_run* run = text->get_run(r); ++r)
            write_r__(*run);
    writer.close("text");
    writer.close("comment");
}

void worktable_comments_part_xml::write_r__(const mta::rich_text_run& run) const
{
    xml::xml_writer& writer = *m_writer;
    writer.open("r");
    writer.open("rPr");
    write_run_properties(writer, run.font, run_spelling::trimmed);
    writer.close("rPr");
    writer.label("t");
    // xml:space="preserve" keeps the leading and trailing spaces of the run text.
    writer.attr("xml:space", "preserve");
    writer.close();
    write_text(writer, run.text);
    writer.close("t");
    writer.close("r");
}

} // namespace xq
