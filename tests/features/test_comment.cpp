/*
 * Tests the per-cell comment store a Table returns from get_comments, using a fixture that holds a
 * 10 by 10 table. Comments are added by row and column, with plain or rich text and an author. The
 * tests read back text, author ids, visibility and the listed coordinates, and move comments with
 * the four shift calls used when cells are inserted or deleted. sorted orders coordinates by row,
 * then column, so no test depends on the order the store lists them in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mta/table/comment.h"
#include "mta/table/table/table.h"

using xq::coord_t;
using xq::range_t;
using xq::mta::Table;

namespace {

std::vector<coord_t> sorted(std::vector<coord_t> coords)
{
    std::ranges::sort(coords, [](const coord_t& a, const coord_t& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    return coords;
}

struct Comments : ::testing::Test {
    Table table{xq::Rect<int64_t>{}, 10, 10};
    // A reference into table, which is declared first and so is built before this member binds to
    // it.
    xq::mta::utils::cell_comment& comments = table.get_comments();
};

} // namespace

TEST_F(Comments, OnePerCellAndAuthorsNumberedOnce)
{
    comments.add(1, 1, "first", "X");
    comments.add(2, 1, "second", "Y");
    comments.add(3, 1, "third", "X");
    comments.add(1, 1, "replaced", "Y");
    // A null author is stored as no author: id -1 and an empty name.
    comments.add(4, 1, "anonymous", nullptr);

    EXPECT_EQ(comments.get_text(1, 1), "replaced");
    const struct {
        int32_t row;
        int32_t id;
        const char* author;
    } authors[] = {{1, 1, "Y"}, {2, 1, "Y"}, {3, 0, "X"}, {4, -1, ""}, {5, -1, ""}};
    for (const auto& a : authors) {
        EXPECT_EQ(comments.get_author_id(a.row, 1), a.id) << a.row;
        EXPECT_EQ(comments.get_author(a.row, 1), a.author) << a.row;
    }
    EXPECT_EQ(comments.get_authors(), (std::vector<std::string_view>{"X", "Y"}));
    EXPECT_EQ(sorted(comments.get_comment_coords()),
              (std::vector<coord_t>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST_F(Comments, RichTextIsKeptAndJoined)
{
    xq::mta::rich_text text;
    xq::mta::rich_text_run bold;
    bold.text = "Note: ";
    bold.font.b = true;
    xq::mta::rich_text_run plain;
    plain.text = "check";
    text.append(bold);
    text.append(plain);
    comments.add(2, 3, text, "X");

    const xq::mta::rich_text* stored = comments.richtext(2, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, text);
    EXPECT_EQ(comments.get_text(2, 3), "Note: check");

    // A plain text is one run without font properties.
    comments.add(2, 4, "plain", "X");
    // A plain-text comment is kept as a single run with a default font_t.
    ASSERT_EQ(comments.richtext(2, 4)->size(), 1u);
    EXPECT_EQ(comments.richtext(2, 4)->get_run(0)->font, xq::mta::font_t());

    EXPECT_EQ(comments.richtext(3, 3), nullptr);
    EXPECT_TRUE(comments.get_text(3, 3).empty());
}

TEST_F(Comments, HiddenUntilShown)
{
    comments.add(1, 1, "note", "X");
    EXPECT_FALSE(comments.visible(1, 1));
    comments.show(1, 1, true);
    EXPECT_TRUE(comments.visible(1, 1));
    // Showing a cell that has no comment creates nothing.
    comments.show(2, 2, true);
    EXPECT_FALSE(comments.visible(2, 2));
    EXPECT_TRUE(comments.get_text(2, 2).empty());

    // A replacing comment starts hidden again.
    comments.add(1, 1, "again", "X");
    EXPECT_FALSE(comments.visible(1, 1));
}

TEST_F(Comments, ErasingARangeTakesOnlyItsComments)
{
    for (const coord_t& c : {coord_t(2, 2), coord_t(3, 4), coord_t(4, 3), coord_t(1, 2), coord_t(5, 5), coord_t(2, 1)})
        comments.add(c.row, c.col, "note", "X");
    // Corners given in either order.
    comments.erase(range_t(4, 4, 2, 2));
    EXPECT_EQ(sorted(comments.get_comment_coords()), (std::vector<coord_t>{{1, 2}, {2, 1}, {5, 5}}));
    comments.erase(5, 5);
    // Erasing a cell without a comment changes nothing.
    comments.erase(7, 7);
    EXPECT_EQ(sorted(comments.get_comment_coords()), (std::vector<coord_t>{{1, 2}, {2, 1}}));
}

TEST_F(Comments, CellsOutsideTheTableAreStoredButNotListed)
{
    comments.add(11, 1, "below", "X");
    comments.add(1, 11, "right", "X");
    comments.add(10, 10, "corner", "X");
    EXPECT_EQ(comments.get_text(11, 1), "below");
    // (11,1) and (1,11) are kept but left out of the listing, while (10,10) is listed, so the
    // bounds include 10.
    EXPECT_EQ(comments.get_comment_coords(), (std::vector<coord_t>{{10, 10}}));
}

TEST_F(Comments, ShiftsMoveTheBandBesideTheRange)
{
    // Clears the whole table, then adds each cell with the text "row,col".
    auto place = [&](std::initializer_list<coord_t> cells) {
        comments.erase(range_t(1, 1, 10, 10));
        for (const coord_t& c : cells)
            comments.add(c.row, c.col, std::to_string(c.row) + "," + std::to_string(c.col), "X");
    };
    const struct {
        void (xq::mta::utils::cell_comment::*shift)(const range_t&);
        range_t range;
        std::vector<coord_t> after;
    } cases[] = {
        // Cells inserted at B2:C3 and pushed right: rows 2-3 move by two columns, the comment
        // at column 9 leaves the 10-column table; row 4 and column A stay.
        {&xq::mta::utils::cell_comment::shift_right, range_t(2, 2, 3, 3), {{2, 1}, {2, 4}, {4, 2}}},
        {&xq::mta::utils::cell_comment::shift_down, range_t(2, 2, 3, 3), {{2, 1}, {3, 9}, {4, 2}, {6, 2}}},
        // Deleting B2:C3: the comment inside goes, those beyond it come back by two.
        {&xq::mta::utils::cell_comment::shift_left, range_t(2, 2, 3, 3), {{2, 1}, {3, 7}, {4, 2}}},
        {&xq::mta::utils::cell_comment::shift_up, range_t(2, 2, 3, 3), {{2, 1}, {2, 2}, {3, 9}}},
    };
    for (const auto& c : cases) {
        place({{2, 1}, {2, 2}, {3, 9}, {4, 2}});
        std::invoke(c.shift, comments, c.range);
        EXPECT_EQ(sorted(comments.get_comment_coords()), c.after) << c.range.to_string();
    }
    // The text travels with its comment.
    place({{2, 2}});
    // A one-cell range moves its row right by one.
    comments.shift_right(range_t(2, 2, 2, 2));
    EXPECT_EQ(comments.get_text(2, 3), "2,2");
}
