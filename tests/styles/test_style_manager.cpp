/*
 * Tests for style_manager_t, which holds a style_sheet of fonts, fills, borders and formats and
 * turns style settings into cell format ids. apply_style fills groups that are not applied from
 * the parent style format and reduces each part to a list index through the add_*__ adders. It
 * returns the id of an equal cell format when one is held, so repeated applies give stable ids.
 * Further tests cover the 65,535-format limit, number format ids and codes, and import_from, which
 * must refuse a bad sheet without touching the current one. A size snapshot of the lists proves
 * that failed calls change nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/style_manager.h"
#include "support/last_message.h"

using namespace xq;
using namespace xq::mta;

namespace {

// Settings that apply a bold font and nothing else.
style_settings_t bold_only()
{
    style_settings_t s;
    font_t f;
    f.b = true;
    s.set_font(f);
    return s;
}

// Settings that differ from each other only in their alignment indent.
style_settings_t indented(int32_t indent)
{
    style_settings_t s;
    alignment_t a;
    a.indent = indent;
    s.set_alignment(a);
    return s;
}

// A one-stop gradient fill in which only the degree varies between calls.
fill_t gradient(double degree)
{
    fill_t f;
    f.gradient.degree = degree;
    f.gradient.stop.push_back({color_t::from_theme(4), 0.0});
    return f;
}

// Lengths of the five lists. The defaulted == compares every field, so one comparison shows
// whether a call grew any list.
struct sizes {
    size_t fonts, fills, borders, style_xfs, cell_xfs;
    bool operator==(const sizes&) const = default;
};

sizes sizes_of(const style_manager_t& m)
{
    const style_sheet& s = m.get_style_sheet();
    return {s.fonts.size(), s.fills.size(), s.borders.size(), s.cellStyleXfs.size(), s.cellXfs.size()};
}

} // namespace

TEST(StyleManager, NewManagerHoldsTheNormalStyleOnly)
{
    style_manager_t m;
    // A new manager holds only cell format 0, so id 1 does not exist yet.
    EXPECT_EQ(m.cell_xf_size(), 1u);
    EXPECT_TRUE(m.check_style_id(0));
    EXPECT_FALSE(m.check_style_id(1));
    EXPECT_EQ(m.get_font_id(0), 0);
    // get_font_id takes a cell format id and gives -1 past the end.
    EXPECT_EQ(m.get_font_id(5), -1);
    const font_t font = m.get_default_font();
    EXPECT_EQ(font.name, "Calibri");
    EXPECT_EQ(font.sz, 11);
    EXPECT_TRUE(font.color == color_t::from_theme(1));
    EXPECT_EQ(font.scheme, font_scheme_enum::none);

    const style_sheet& s = m.get_style_sheet();
    // One font, two fills (the second gray125), one border, one style format and one cell format.
    EXPECT_TRUE((sizes_of(m) == sizes{1, 2, 1, 1, 1}));
    EXPECT_EQ(s.fills[1].patternType, pattern_type_enum::gray125);
    // The style format sets all six mask bits (0x3F), while cell format 0 sets none and shows its
    // parent's groups.
    EXPECT_EQ(s.cellStyleXfs[0].apply, 0x3Fu);
    EXPECT_EQ(s.cellXfs[0].apply, 0u);
    EXPECT_TRUE(s.cellXfs[0].protection.locked);
    ASSERT_EQ(s.cellStyles.size(), 1u);
    const cell_style* normal = s.cellStyles.find("normal");
    ASSERT_NE(normal, nullptr);
    // The normal style points at style format 0 with built-in id 0.
    EXPECT_EQ(normal->xfId, 0);
    EXPECT_EQ(normal->builtinId, 0);
    EXPECT_FALSE(normal->customBuiltin);
    EXPECT_EQ(s.numFmts.size(), 0u);
}

TEST(StyleManager, EqualSettingsShareOneCellFormat)
{
    style_manager_t m;
    // Format 0 read back and applied must map to 0 without adding a format.
    EXPECT_EQ(m.apply_style(m.get_style_by_id(0)), 0);
    EXPECT_EQ(m.cell_xf_size(), 1u);

    EXPECT_EQ(m.apply_style(bold_only()), 1);
    const sizes after_first = sizes_of(m);
    // Repeating the apply must return 1 and leave every list the same size.
    EXPECT_EQ(m.apply_style(bold_only()), 1);
    EXPECT_TRUE(sizes_of(m) == after_first);

    // A font equal to the default one still gets an entry of its own.
    style_settings_t default_font;
    default_font.set_font(m.get_default_font());
    const uint16_t id = m.apply_style(default_font);
    // The bold font sits at index 1, so the copy of the default font lands at 2.
    EXPECT_EQ(m.get_style_sheet().cellXfs[id].fontId, 2);
    EXPECT_TRUE(m.get_style_sheet().fonts[2] == m.get_style_sheet().fonts[0]);

    // Reading a format back and applying it gives the same id.
    EXPECT_EQ(m.apply_style(m.get_style_by_id(1)), 1);
}

TEST(StyleManager, ManyAppliesOfFewSettingsKeepOnlyTheDistinctOnes)
{
    style_manager_t m;
    std::vector<style_settings_t> distinct;
    for (int i = 0; i < 20; ++i) {
        // Twenty distinct settings: the first ten differ by indent 1–10, and the last ten repeat
        // those indents with font sizes 20–29, which adds ten fonts.
        style_settings_t s = indented(i % 10 + 1);
        if (i >= 10) {
            font_t f;
            f.sz = 10 + i;
            s.set_font(f);
        }
        distinct.push_back(s);
    }
    std::vector<uint16_t> ids(distinct.size());
    for (int i = 0; i < 100'000; ++i) {
        // 7919 leaves 19 when divided by 20, and 19 shares no factor with 20, so the first 20
        // iterations visit every setting in scrambled order: i = 1 gives k = 19, i = 2 gives 18.
        const size_t k = static_cast<size_t>(i) * 7919 % distinct.size();
        const uint16_t id = m.apply_style(distinct[k]);
        // The first id seen is recorded. 0 can mean "unset" because none of these settings maps to
        // format 0, and the i < 40 guard covers every first visit.
        if (i < static_cast<int>(distinct.size()) * 2 && ids[k] == 0)
            ids[k] = id;
        ASSERT_EQ(id, ids[k]);
    }
    // 1 + 20 formats, and 1 + 10 fonts.
    EXPECT_EQ(m.cell_xf_size(), 21u);
    EXPECT_EQ(m.get_style_sheet().fonts.size(), 11u);
}

TEST(StyleManager, FillToleranceMatchesTheFirstEqualEntryInListOrder)
{
    style_manager_t m;
    const uint32_t a = m.add_fill__(gradient(0.0));
    // The first gradient goes after the two standard fills.
    EXPECT_EQ(a, 2u);
    // 0.0000005 away from a is within the tolerance, while 0.0000016 below is not.
    EXPECT_EQ(m.add_fill__(gradient(0.0000005)), a);
    // Near b but not a: a new entry, although the chain a ~ b ~ c links them.
    const uint32_t c = m.add_fill__(gradient(0.0000016));
    EXPECT_EQ(c, 3u);
    // 0.0000008 is exactly 0.0000008 from both a and c, and list order picks a.
    EXPECT_EQ(m.add_fill__(gradient(0.0000008)), a);
    // 0.0000017 is 0.0000017 from a, too far, but only 0.0000001 from c.
    EXPECT_EQ(m.add_fill__(gradient(0.0000017)), c);
    fill_t other_stop = gradient(0.0);
    other_stop.gradient.stop[0].position = 0.5;
    // A different stop position makes a different fill even at the same degree.
    EXPECT_EQ(m.add_fill__(other_stop), 4u);
}

TEST(StyleManager, AddersDeduplicateEachList)
{
    style_manager_t m;
    border_t thin;
    thin.left.style = border_style_enum::thin;
    // Unlike the format lists, the border list matches its entry 0.
    EXPECT_EQ(m.add_border__(border_t()), 0u);
    EXPECT_EQ(m.add_border__(thin), 1u);
    EXPECT_EQ(m.add_border__(thin), 1u);

    // Entry 0 of the format lists is never shared; records differing only in xfId are.
    xf_t x = m.get_style_sheet().cellXfs[0];
    // The copy of format 0 becomes a new format 1. Changing only xfId still matches 1, which keeps
    // the xfId 0 of its first add.
    EXPECT_EQ(m.add_cell_xf__(x), 1u);
    x.xfId = 7;
    EXPECT_EQ(m.add_cell_xf__(x), 1u);
    EXPECT_EQ(m.get_style_sheet().cellXfs[1].xfId, 0);
    // Style format 0 is likewise not matched, so its copy becomes 1.
    EXPECT_EQ(m.add_cell_style_xf__(m.get_style_sheet().cellStyleXfs[0]), 1u);

    dxf_t bold;
    bold.font = font_t();
    bold.font->b = true;
    // The empty dxf takes index 0 and bold matches itself. A dxf holding a default font differs
    // from both of them.
    EXPECT_EQ(m.add_dxf__(dxf_t()), 0u);
    EXPECT_EQ(m.add_dxf__(bold), 1u);
    EXPECT_EQ(m.add_dxf__(bold), 1u);
    dxf_t default_font;
    default_font.font = font_t();
    EXPECT_EQ(m.add_dxf__(default_font), 2u);
}

TEST(StyleManager, SettingsDifferingOnlyInParentShareTheFirstFormat)
{
    style_manager_t m;
    style_settings_t p;
    // add_custom_style writes the new style format id back into the settings passed in, so p and q
    // end up with different parents.
    ASSERT_TRUE(m.add_custom_style("first", p));
    style_settings_t q = indented(3);
    ASSERT_TRUE(m.add_custom_style("second", q));
    ASSERT_NE(p.get_xfId(), q.get_xfId());

    // Every group is set, so nothing is taken from the parent. The two parents then give equal
    // cell formats, and the first one is kept.
    style_settings_t s = bold_only();
    s.set_fill(fill_t());
    s.set_border(border_t());
    s.set_alignment(alignment_t());
    s.set_protection(Protection());
    s.set_numfmt_id(0);
    s.set_xfId(p.get_xfId());
    const uint16_t id = m.apply_style(s);
    s.set_xfId(q.get_xfId());
    EXPECT_EQ(m.apply_style(s), id);
    EXPECT_EQ(m.get_style_sheet().cellXfs[id].xfId, p.get_xfId());
}

TEST(StyleManager, PartsNotAppliedComeFromTheParent)
{
    style_manager_t m;
    style_settings_t parent = indented(4);
    parent.set_quote_pre(true);
    m.add_custom_style("quoted", parent);
    // The parent style format carries indent 4 and the quote prefix.
    const xf_t& parent_xf = m.get_style_sheet().cellStyleXfs[parent.get_xfId()];

    style_settings_t s = bold_only();
    s.set_xfId(parent.get_xfId());
    // Only the font is applied. Alignment, fill and quote prefix come from the parent, and the
    // mask holds the font bit alone.
    const xf_t x = m.get_style_sheet().cellXfs[m.apply_style(s)];
    EXPECT_EQ(x.xfId, parent.get_xfId());
    EXPECT_EQ(x.alignment.indent, 4);
    EXPECT_EQ(x.fillId, parent_xf.fillId);
    EXPECT_EQ(x.apply, uint64_t{apply_font});
    EXPECT_TRUE(x.quotePrefix);
    EXPECT_NE(x.fontId, parent_xf.fontId);
}

TEST(StyleManager, NegativeParentEntersTheBuiltinStyle)
{
    style_manager_t m;
    style_settings_t s = bold_only();
    s.set_xfId(-26);
    // A negative parent selects a built-in style by number. The expected result is that a style
    // named "good" exists afterwards and the format's parent is its style format.
    const uint16_t id = m.apply_style(s);
    const cell_style* good = m.get_style_sheet().cellStyles.find("good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(m.get_style_sheet().cellXfs[id].xfId, good->xfId);

    // Per the expected error, -1 and -54 name no built-in style, and 2 and 1000 lie past the style
    // formats held at this point. Each one throws before any format is added.
    for (int32_t bad : {-1, -54, INT32_MIN, 2, 1000}) {
        s.set_xfId(bad);
        const size_t before = m.cell_xf_size();
        try {
            m.apply_style(s);
            ADD_FAILURE() << bad;
        } catch (const mta_error& e) {
            EXPECT_STREQ(e.what(), "The parent style id is invalid.");
        }
        EXPECT_EQ(m.cell_xf_size(), before);
    }
}

TEST(StyleManager, NumberFormats)
{
    style_manager_t m;
    style_settings_t code;
    code.set_numfmt_code("yyyy-mm-dd");
    const uint16_t id = m.apply_style(code);
    // A custom code takes id 164 and reads back both through the manager and through the settings.
    EXPECT_EQ(m.get_style_sheet().cellXfs[id].numFmtId, 164);
    EXPECT_EQ(m.get_numfmt_code(164), "yyyy-mm-dd");
    EXPECT_EQ(m.get_style_by_id(id).get_numfmt_code(), "yyyy-mm-dd");

    style_settings_t builtin;
    builtin.set_numfmt_id(14);
    EXPECT_EQ(m.get_style_sheet().cellXfs[m.apply_style(builtin)].numFmtId, 14);

    // 999 and -1 are outside every range. 165 is in the custom range but unused. Each one throws
    // without growing any list.
    for (int32_t bad : {999, -1, 165}) {
        style_settings_t s;
        s.set_numfmt_id(bad);
        const sizes before = sizes_of(m);
        try {
            m.apply_style(s);
            ADD_FAILURE() << bad;
        } catch (const mta_error& e) {
            EXPECT_STREQ(e.what(), "The number format id is invalid.");
        }
        EXPECT_TRUE(sizes_of(m) == before);
    }

    EXPECT_EQ(m.get_numfmt_code(-1), "");
    EXPECT_EQ(m.get_numfmt_code(0), "General");
    // Every built-in id 0–163 counts as present; 200 does not.
    EXPECT_TRUE(m.has_numfmt_id(163));
    EXPECT_FALSE(m.has_numfmt_id(200));
    // The datetime check by id works for built-in 14 and for custom 164, which holds "yyyy-mm-dd";
    // built-in 2 is not a datetime.
    EXPECT_TRUE(m.is_datetime_format(uint16_t{14}, 1.0));
    EXPECT_FALSE(m.is_datetime_format(uint16_t{2}, 1.0));
    EXPECT_TRUE(m.is_datetime_format(uint16_t{164}, 1.0));
    m.remove_num_fmt_code__(164);
    EXPECT_FALSE(m.has_numfmt_id(164));
}

TEST(StyleManager, GetStyleByIdOutOfRange)
{
    style_manager_t m;
    style_settings_t s = bold_only();
    const style_settings_t copy = s;
    // An out-of-range id returns false and leaves the settings passed in unchanged.
    EXPECT_FALSE(m.get_style_by_id(static_cast<uint16_t>(m.cell_xf_size()), s));
    EXPECT_TRUE(s == copy);
    // The one-argument form gives default settings for a missing id: number format 0 with an empty
    // code, locked, and empty.
    const style_settings_t none = m.get_style_by_id(1);
    EXPECT_EQ(none.get_numfmt_id(), 0);
    EXPECT_EQ(none.get_numfmt_code(), "");
    EXPECT_TRUE(none.get_protection().locked);
    EXPECT_TRUE(none.empty());
}

TEST(StyleManager, SixtyFiveThousandFiveHundredThirtySixthFormatIsRefused)
{
    style_manager_t m;
    for (int32_t i = 1; i < 0xffff; ++i)
        ASSERT_EQ(m.apply_style(indented(i)), i);
    EXPECT_EQ(m.cell_xf_size(), 0xffffu);
    // An empty message is recorded first, so any text read by last_message afterwards must come
    // from the refused apply.
    runtime_message::get().add_msg("");
    // Ids 0–65534 fill all 65,535 formats, so one more distinct setting returns invalid_style_id
    // and adds nothing.
    EXPECT_EQ(m.apply_style(indented(0xffff)), style_manager_t::invalid_style_id);
    EXPECT_EQ(last_message(), "Too many cell formats: a workbook holds at most 65,535.");
    EXPECT_EQ(m.cell_xf_size(), 0xffffu);
    // Formats already held are still found.
    EXPECT_EQ(m.apply_style(indented(1)), 1);
    EXPECT_EQ(m.apply_style(indented(0xfffe)), 0xfffe);
    EXPECT_EQ(m.apply_style(m.get_style_by_id(0)), 0);
}

namespace {

// A loaded sheet: two fonts, the two standard fills, one border, one style format, two cell formats.
std::unique_ptr<style_sheet> loaded_sheet()
{
    auto s = std::make_unique<style_sheet>();
    font_t arial;
    arial.name = "Arial";
    arial.sz = 10;
    font_t bold = arial;
    bold.b = true;
    s->fonts = {arial, bold};
    s->fills.resize(2);
    s->fills[1].patternType = pattern_type_enum::gray125;
    s->borders.resize(1);
    s->cellStyleXfs.resize(1);
    s->cellXfs.resize(2);
    s->cellXfs[1].fontId = 1;
    // The custom code takes id 164. Format 1 applies the bold font and that code.
    s->cellXfs[1].numFmtId = s->numFmts.add("0.000");
    s->cellXfs[1].apply = apply_font | apply_numfmt;
    cell_style normal;
    normal.builtinId = 0;
    // The style is stored under "Normal" with its xfId left at its default.
    s->cellStyles.insert("Normal", normal);
    return s;
}

} // namespace

TEST(StyleManager, ImportedSheetReplacesTheOldOne)
{
    style_manager_t m;
    m.apply_style(bold_only());
    m.apply_style(indented(2));
    // An empty result means the import succeeded. The two formats applied before are dropped with
    // the old sheet.
    EXPECT_TRUE(m.import_from(loaded_sheet()).empty());
    EXPECT_EQ(m.cell_xf_size(), 2u);
    EXPECT_EQ(m.get_default_font().name, "Arial");
    const style_settings_t s = m.get_style_by_id(1);
    EXPECT_TRUE(s.get_font().b);
    EXPECT_EQ(s.get_numfmt_id(), 164);
    EXPECT_EQ(s.get_numfmt_code(), "0.000");
    // The indexes follow the new lists.
    EXPECT_EQ(m.add_font__(m.get_style_sheet().fonts[1]), 1u);
    EXPECT_EQ(m.apply_style(s), 1);
    // indented(2) is new to the imported sheet and is appended after its two formats.
    EXPECT_EQ(m.apply_style(indented(2)), 2);

    // Without a style named "normal" the built-in one (mask 0x3F) is compared, so the settings of
    // cell format 0 get a format of their own, built on style format 0.
    const uint16_t id = m.apply_style(m.get_style_by_id(0));
    // The imported format 0 is not returned here; a new format on style format 0 is added instead.
    EXPECT_NE(id, 0);
    EXPECT_EQ(m.get_style_sheet().cellXfs[id].xfId, 0);
    EXPECT_EQ(m.apply_style(*m.get_named_style("normal")), 0);
}

TEST(StyleManager, ImportRefusesIdsOutsideTheirLists)
{
    // Each case spoils one field of a valid loaded sheet and gives the exact message expected.
    const struct {
        const char* what;
        std::function<void(style_sheet&)> spoil;
        const char* message;
    } cases[] = {
        {"font 999", [](style_sheet& s) { s.cellXfs[1].fontId = 999; },
         "Invalid style sheet: cellXfs entry 1 has fontId 999 but there are 2 fonts."},
        {"negative fill", [](style_sheet& s) { s.cellXfs[0].fillId = -1; },
         "Invalid style sheet: cellXfs entry 0 has fillId -1 but there are 2 fills."},
        {"border", [](style_sheet& s) { s.cellStyleXfs[0].borderId = 1; },
         "Invalid style sheet: cellStyleXfs entry 0 has borderId 1 but there are 1 borders."},
        {"parent", [](style_sheet& s) { s.cellXfs[1].xfId = 1; },
         "Invalid style sheet: cellXfs entry 1 has xfId 1 but there are 1 cell style formats."},
        {"number format", [](style_sheet& s) { s.cellXfs[1].numFmtId = 170; },
         "Invalid style sheet: cellXfs entry 1 has numFmtId 170, which names no number format."},
        {"named style", [](style_sheet& s) { s.cellStyles.find("Normal")->xfId = 3; },
         "Invalid style sheet: the cell style \"Normal\" has xfId 3 but there are 1 cell style formats."},
        {"no font", [](style_sheet& s) { s.fonts.clear(); }, "Invalid style sheet: there is no font."},
        {"no style format", [](style_sheet& s) { s.cellStyleXfs.clear(); s.cellStyles.clear(); },
         "Invalid style sheet: there is no cell style format."},
        {"no cell format", [](style_sheet& s) { s.cellXfs.clear(); }, "Invalid style sheet: there is no cell format."},
        {"too many formats", [](style_sheet& s) { s.cellXfs.resize(0x10000); },
         "Invalid style sheet: 65536 cell formats, more than 65,535."},
    };
    // Each case uses a fresh manager with one applied format. A refused import must leave the
    // sizes, the Calibri default font and the matching state as they were, so bold_only still maps
    // to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        style_manager_t m;
        m.apply_style(bold_only());
        const sizes before = sizes_of(m);
        auto sheet = loaded_sheet();
        c.spoil(*sheet);
        try {
            m.import_from(std::move(sheet));
            ADD_FAILURE() << "accepted";
        } catch (const mta_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(sizes_of(m) == before);
        EXPECT_EQ(m.get_default_font().name, "Calibri");
        EXPECT_EQ(m.apply_style(bold_only()), 1);
    }
    style_manager_t m;
    // A null sheet is refused with mta_error.
    EXPECT_THROW(m.import_from(nullptr), mta_error);
}

// Other programs leave out the apply attributes, yet show a cell by its format's ids: settings
// read from such a format carry the groups it sets apart from its parent, so that changing one
// setting changes only that one. Formats this library makes read back with their own mask.
TEST(StyleManager, SettingsReadFromAFormatCarryWhatItShows)
{
    style_manager_t m;
    const uint16_t made = m.apply_style(bold_only());
    // A format made by this library reads back with its own mask, the font bit alone.
    EXPECT_EQ(m.get_style_by_id(made).get_apply(), uint64_t{apply_font});

    auto sheet = loaded_sheet();
    // Fill 2 (solid) and border 1 (thin left) are added. Format 1 refers to them with a zero mask.
    sheet->fills.push_back(sheet->fills[1]);
    sheet->fills[2].patternType = pattern_type_enum::solid;
    sheet->borders.push_back(sheet->borders[0]);
    sheet->borders[1].left.style = border_style_enum::thin;
    xf_t& shown = sheet->cellXfs[1];
    // Going by the expected mask, font 0 matches the parent, while number format 14, fill 2,
    // border 1 and wrapped text differ from it.
    shown.fontId = 0;
    shown.numFmtId = 14;
    shown.fillId = 2;
    shown.borderId = 1;
    shown.alignment.wrapText = true;
    shown.apply = 0;
    ASSERT_TRUE(m.import_from(std::move(sheet)).empty());

    style_settings_t s = m.get_style_by_id(1);
    EXPECT_EQ(s.get_apply(), uint64_t{apply_numfmt | apply_fill | apply_border | apply_alignment});
    font_t bold = s.get_font();
    bold.b = true;
    s.set_font(bold);
    // Only the font changed, and the other shown groups are in the mask, so the new format keeps
    // them.
    const xf_t& edited = m.get_style_sheet().cellXfs[m.apply_style(s)];
    EXPECT_EQ(edited.numFmtId, 14);
    EXPECT_EQ(edited.fillId, 2);
    EXPECT_EQ(edited.borderId, 1);
    EXPECT_TRUE(edited.alignment.wrapText);
    EXPECT_TRUE(m.get_style_sheet().fonts[edited.fontId].b);
}
