/*
 * Checks how a worksheet's comments part is read into the worktable's comment store. comments_xml
 * and comment build the part's text, and comments_fixture adds it under rId1 as a child part of a
 * fresh worksheet and keeps the store. Cells are looked up one-based by row, then column, so B3 is
 * (3, 2). The tests cover authors by index, rich runs, escape decoding, unlisted authors and
 * dropped bad attributes.
 */
#include <gtest/gtest.h>

#include <string>

#include "mta/table/comment.h"
#include "readers_support.h"
#include "sheet_parts.h"
#include "support/last_message.h"

namespace {

using readers_test::feed_failure;
using readers_test::sheet_parts;

std::string comments_xml(const std::string& authors, const std::string& comments)
{
    return "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><authors>" + authors +
           "</authors><commentList>" + comments + "</commentList></comments>";
}

std::string comment(const std::string& attributes, const std::string& text)
{
    return "<comment " + attributes + "><text>" + text + "</text></comment>";
}

// Declaration order matters: sheet must exist before part is added to it and before store is taken
// from its table.
struct comments_fixture {
    sheet_parts sheet;
    xq::xml_part_t* part = sheet.add("comments", "rId1");
    const xq::mta::utils::cell_comment& store = sheet.table.get_comments();
};

} // namespace

TEST(CommentsReader, AuthorsCellsAndRuns)
{
    comments_fixture c;
    feed_part(
        *c.part,
        comments_xml("<author>First</author><author>Second</author><author/>",
                     comment("ref=\"B3\" authorId=\"1\" shapeId=\"0\"",
                             "<r><rPr><b/><sz val=\"9\"/></rPr><t>Bold </t></r><r><t>plain</t></r>") +
                         comment("ref=\"A1\" authorId=\"0\"", "<r><t>one run</t></r>") +
                         comment("ref=\"C7\" authorId=\"1\"", "<t>A plain note</t>") +
                         comment("ref=\"D1\" authorId=\"2\"", "<r><t>x</t></r><rPh sb=\"0\" eb=\"1\"><t>ekusu</t></rPh>")));

    // authorId indexes the author list from 0. The third author element is empty, so D1's author
    // is "".
    EXPECT_EQ(c.store.get_author(3, 2), "Second");
    EXPECT_EQ(c.store.get_author(1, 1), "First");
    EXPECT_EQ(c.store.get_author(7, 3), "Second");
    EXPECT_EQ(c.store.get_author(1, 4), "");

    const xq::mta::rich_text* runs = c.store.richtext(3, 2);
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->size(), 2u);
    EXPECT_EQ(runs->get_run(0)->text, "Bold ");
    EXPECT_TRUE(runs->get_run(0)->font.b);
    EXPECT_EQ(runs->get_run(0)->font.sz, 9);
    EXPECT_EQ(runs->get_run(1)->text, "plain");
    // The second run has no rPr and keeps a default font.
    EXPECT_EQ(runs->get_run(1)->font, xq::mta::font_t{});

    // Each comment starts empty: nothing of the one before leaks into it.
    ASSERT_NE(c.store.richtext(1, 1), nullptr);
    EXPECT_EQ(c.store.richtext(1, 1)->size(), 1u);
    EXPECT_EQ(c.store.get_text(1, 1), "one run");
    // Text straight under text is the comment's single run.
    ASSERT_NE(c.store.richtext(7, 3), nullptr);
    EXPECT_EQ(c.store.richtext(7, 3)->size(), 1u);
    EXPECT_EQ(c.store.get_text(7, 3), "A plain note");
    // The reading aid of a phonetic run is not the comment's text.
    EXPECT_EQ(c.store.get_text(1, 4), "x");
}

// Authors and texts are written with _xHHHH_ escapes, so they are read back decoded: a literal
// "_x0041_" comes as "_x005F_x0041_" and must not grow at every save.
TEST(CommentsReader, EscapesInAuthorsAndTextsAreDecoded)
{
    comments_fixture c;
    feed_part(*c.part, comments_xml("<author>A_x0042_</author>",
                                    comment("ref=\"A1\" authorId=\"0\"", "<r><t>r_x005F_x0041_</t></r>") +
                                        comment("ref=\"A2\" authorId=\"0\"", "<t>line_x000D_end</t>")));
    // _x0042_ decodes to B and _x000D_ to a carriage return. _x005F_ decodes to an underscore, so
    // only one level of escape is undone.
    EXPECT_EQ(c.store.get_author(1, 1), "AB");
    EXPECT_EQ(c.store.get_text(1, 1), "r_x0041_");
    EXPECT_EQ(c.store.get_text(2, 1), "line\rend");
}

TEST(CommentsReader, UnlistedAuthorsAndCellsOutsideTheSheet)
{
    comments_fixture c;
    feed_part(*c.part, comments_xml("<author>Only</author>",
                                                  comment("ref=\"A2\" authorId=\"5\"", "<t>far</t>") +
                                                      comment("ref=\"A3\" authorId=\"-1\"", "<t>below</t>") +
                                                      comment("ref=\"XFE1\" authorId=\"0\"", "<t>off</t>") +
                                                      comment("authorId=\"0\"", "<t>nowhere</t>")));
    // An author index past the list keeps the comment with no author. A negative index also keeps
    // it, and the warning names that author.
    EXPECT_EQ(c.store.get_text(2, 1), "far");
    EXPECT_EQ(c.store.get_author(2, 1), "");
    EXPECT_EQ(c.store.get_author(3, 1), "");
    EXPECT_EQ(last_message(), "The comment at A3 names the author -1, which the part does not list.");
    // Comments without a cell of the sheet are dropped.
    EXPECT_EQ(c.store.get_comment_coords().size(), 2u);
}

TEST(CommentsReader, BadNumbersAreDroppedAndTheCommentKept)
{
    struct row {
        std::string attributes;
        std::string message;
    };
    // A non-number authorId is reported as author -1, while a non-number shapeId is reported as an
    // ignored attribute.
    const row rows[] = {
        {"ref=\"A1\" authorId=\"first\"", "The comment at A1 names the author -1, which the part does not list."},
        {"ref=\"A1\" authorId=\"0\" shapeId=\"s\"", readers_test::ignored("comment", "shapeId", "s")},
    };
    for (const auto& r : rows) {
        comments_fixture c;
        // feed_failure returns "" when the feed succeeds, so outcome gives the last warning.
        EXPECT_EQ(readers_test::outcome([&] {
                      return feed_failure(*c.part, comments_xml("<author>A</author>", comment(r.attributes, "<t>x</t>")));
                  }),
                  r.message)
            << r.attributes;
        // In both rows the comment is still stored despite the bad attribute.
        EXPECT_EQ(c.store.get_text(1, 1), "x");
    }
}
