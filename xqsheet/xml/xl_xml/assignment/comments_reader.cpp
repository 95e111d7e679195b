#include "xqsheet/xml/xl_xml/assignment/comments_reader.h"

#include "common/include/a1.h"
#include "common/include/convert.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

assign_for_worktable_comment::assign_for_worktable_comment(worktable_t& worktable) : m_worktable(worktable) {}

assign_for_worktable_comment::~assign_for_worktable_comment() = default;

shared_xml_assignment::status_t assign_for_worktable_comment::assign_node(const node_t* node)
{
    const node_t* parent = node->parent;
    if (node->closed && element_is(node, "r")) {
        m_text.append(m_run);
        m_run = {};
        return erase;
    }
    if (node->closed && element_is(node, "comment")) {
        end_comment_();
        return erase;
    }
    if (element_is(node, "author")) {
        m_authors.emplace_back(decoded_text(node->value));
        return erase;
    }
    if (element_is(node, "comment")) {
        begin_comment_(node);
        return erase;
    }
    if (element_is(parent, "rPr"))
        return assignment_richtext_rPr(node, m_run.font);
    if (element_is(node, "t")) {
        std::string text = decoded_text(node->value);
        if (element_is(parent, "text")) {
            // Text outside any run (a plain note) is the comment's run by itself.
            mta::rich_text_run plain;
            plain.text = std::move(text);
            m_text.append(plain);
        } else if (element_is(parent, "r")) {
            m_run.text = std::move(text);
        }
        // The reading aid of a phonetic run is no text of the comment.
        return erase;
    }
    return leave;
}

void assign_for_worktable_comment::begin_comment_(const node_t* node)
{
    m_text.init();
    m_run = {};
    coord_t cell;
    read_attr(node, "ref", cell);
    m_row = cell.row;
    m_col = cell.col;
    const long author =
        number_attr<long>(node, "authorId", get_attr_value("authorId", node->first_attribute)).value_or(-1);
    const bool listed = author >= 0 && static_cast<std::size_t>(author) < m_authors.size();
    m_author = listed ? author : -1;
    if (!listed)
        runtime_message::get().add_msg("The comment at " + to_a1(cell.row, cell.col) + " names the author " +
                                       std::to_string(author) + ", which the part does not list.");
    // The shape of the comment's legacy drawing is optional and not kept; a given one must be
    // a number.
    if (const char* shape = get_attr_value("shapeId", node->first_attribute))
        number_attr<long>(node, "shapeId", shape);
}

void assign_for_worktable_comment::end_comment_()
{
    // Without a cell of the sheet (no ref, or one beyond the last column) the comment has
    // nowhere to go.
    if (m_worktable.valid_coord(m_row, m_col))
        m_worktable.get_comments().add(m_row, m_col, m_text,
                                       m_author >= 0 ? m_authors[static_cast<std::size_t>(m_author)].c_str() : nullptr);
    m_row = 0;
    m_col = 0;
    m_author = -1;
    m_text.init();
    m_run = {};
}

} // namespace xq
