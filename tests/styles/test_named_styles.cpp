/*
 * Exercises the named cell style operations of style_manager_t. These cover reading built-in
 * styles from the tables, entering them into the style sheet, modifying and adding styles, finding
 * names by style format, and exporting styles to another manager. Every test builds fresh
 * managers, and two helpers build the settings they pass in. Failures come back either as a
 * message in runtime_message, read with last_message, or as a thrown mta_error, and the tests
 * check which of the two each operation uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/style_manager.h"
#include "support/last_message.h"

using namespace xq;
using namespace xq::mta;
using namespace std::string_view_literals;

namespace {

// The settings of cell format 0 with a bold font.
style_settings_t bold_normal(const style_manager_t& m)
{
    // Starting from format 0 keeps every other setting equal to the normal style, so only the bold
    // flag differs.
    style_settings_t s = m.get_style_by_id(0);
    s.font().b = true;
    return s;
}

// The settings carry nothing but a solid fill of the given colour.
style_settings_t with_fill(uint64_t rgb)
{
    style_settings_t s;
    fill_t f;
    f.patternType = pattern_type_enum::solid;
    f.fgColor = color_t::from_rgb(rgb);
    s.set_fill(f);
    return s;
}

} // namespace

TEST(NamedStyles, ReadingNamedStyles)
{
    style_manager_t m;
    // get_named_style falls back to the built-in tables: "comma" is found here, although
    // get_applied_style_settings__ below reports that it is not in the sheet.
    const auto normal = m.get_named_style("normal");
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->get_numfmt_id(), 0);
    EXPECT_EQ(normal->get_numfmt_code(), "General");
    EXPECT_EQ(normal->get_font().name, "Calibri");
    EXPECT_EQ(normal->get_font().sz, 11);
    EXPECT_TRUE(normal->get_protection().locked);
    // The settings report apply 0 even though row 0 of the built-in table carries 0x3F.
    EXPECT_EQ(normal->get_apply(), 0u);

    const auto comma = m.get_named_style("comma");
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->get_numfmt_id(), 43);
    EXPECT_EQ(comma->get_numfmt_code(), "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)");
    EXPECT_EQ(comma->get_apply(), 0x1u);
    // The resolved comma settings name format 0 as their parent, not table row 1.
    EXPECT_EQ(comma->get_xfId(), 0);
    EXPECT_EQ(comma->get_font().scheme, font_scheme_enum::minor);

    const auto good = m.get_named_style("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->get_font().color.rgb(), 0xFF006100u);
    EXPECT_EQ(good->get_fill().fgColor.rgb(), 0xFFC6EFCEu);

    EXPECT_FALSE(m.get_named_style("Comma"));
    EXPECT_FALSE(m.get_named_style(""));
    // Lookup stops at the embedded NUL, so the bytes after it are ignored.
    EXPECT_TRUE(m.get_named_style("comma\0junk"sv));
    EXPECT_FALSE(m.get_applied_style_settings__("comma"));
    EXPECT_FALSE(m.get_builtin_style_settings__("Normal"));
}

TEST(NamedStyles, BuiltinStyleIds)
{
    style_manager_t m;
    EXPECT_EQ(m.get_builtin_style_id("explanatoryText"), 53);
    EXPECT_EQ(m.get_builtin_style_id("accent3pct40"), 39);
    // An empty name writes a message, while an unknown name returns -1 without writing one; the
    // planted "untouched" message shows that.
    EXPECT_EQ(m.get_builtin_style_id(""), -1);
    EXPECT_EQ(last_message(), "The name cannot be empty.");
    runtime_message::get().add_msg("untouched");
    EXPECT_EQ(m.get_builtin_style_id("zzz"), -1);
    EXPECT_EQ(last_message(), "untouched");
}

TEST(NamedStyles, EnteringABuiltinStyle)
{
    style_manager_t m;
    // The call returns the cellStyleXfs index the style was entered at. A fresh sheet holds only
    // normal at 0, so "good" lands at 1, with its font and fill copied in and border 0 reused.
    EXPECT_EQ(m.add_builtin_style__("good"), 1);
    const style_sheet& s = m.get_style_sheet();
    const xf_t& x = s.cellStyleXfs[1];
    EXPECT_EQ(s.fonts[x.fontId].color.rgb(), 0xFF006100u);
    EXPECT_EQ(s.fills[x.fillId].patternType, pattern_type_enum::solid);
    EXPECT_EQ(s.fills[x.fillId].fgColor.rgb(), 0xFFC6EFCEu);
    EXPECT_EQ(x.borderId, 0);
    EXPECT_EQ(x.apply, 0x6u);
    const cell_style* good = s.cellStyles.find("good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->builtinId, 26);
    EXPECT_TRUE(good->customBuiltin);

    const size_t fonts = s.fonts.size();
    // Entering the same style again is deduplicated: the same index comes back and no font or xf
    // is added.
    EXPECT_EQ(m.add_builtin_style__("good"), 1);
    EXPECT_EQ(s.fonts.size(), fonts);
    EXPECT_EQ(s.cellStyleXfs.size(), 2u);

    EXPECT_EQ(m.add_builtin_style__("zzz"), -1);
    EXPECT_EQ(last_message(), "No such built-in style name.");
}

TEST(NamedStyles, ModifyingStyles)
{
    style_manager_t m;
    EXPECT_FALSE(m.modify_named_style("zzz", style_settings_t()));
    EXPECT_EQ(last_message(), "No style named zzz.");

    // A built-in style that is not yet in the sheet is entered first, then changed; it keeps
    // builtinId 27 and is marked customBuiltin.
    ASSERT_TRUE(m.modify_named_style("bad", with_fill(0xFF00FF00)));
    const style_sheet& s = m.get_style_sheet();
    const cell_style* bad = s.cellStyles.find("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->customBuiltin);
    EXPECT_EQ(bad->builtinId, 27);
    EXPECT_EQ(s.fills[s.cellStyleXfs[bad->xfId].fillId].fgColor.rgb(), 0xFF00FF00u);

    // A cell format built on the style follows its change, and the old format value is no longer found there.
    const int32_t xf = bad->xfId;
    // The lock is switched off so this cell format differs from the style's own format and gets
    // its own cellXfs entry.
    style_settings_t cell;
    cell.set_xfId(xf);
    cell.set_lock(false);
    const uint16_t id = m.apply_style(cell);
    // Copy of the style format before the change, used below to probe the deduplication index.
    const xf_t before = s.cellStyleXfs[xf];
    // The change is made in place: the style keeps its xf index, and cellXfs entries that point at
    // it see the new fill.
    ASSERT_TRUE(m.modify_named_style("bad", with_fill(0xFF0000FF)));
    EXPECT_EQ(s.cellStyles.find("bad")->xfId, xf);
    EXPECT_EQ(s.fills[s.cellStyleXfs[xf].fillId].fgColor.rgb(), 0xFF0000FFu);
    EXPECT_EQ(s.cellXfs[id].xfId, xf);
    // The old value no longer maps to xf, while the current value does, so the deduplication index
    // is updated along with the entry.
    EXPECT_NE(m.add_cell_style_xf__(before), static_cast<uint32_t>(xf));
    EXPECT_EQ(m.add_cell_style_xf__(s.cellStyleXfs[xf]), static_cast<uint32_t>(xf));
}

TEST(NamedStyles, ModifyingNormalChangesTheDefault)
{
    style_manager_t m;
    // Captured before normal is changed, for comparison afterwards.
    const style_settings_t plain = m.get_style_by_id(0);
    style_settings_t own_font;
    own_font.set_font(m.get_default_font());
    // Setting the default font explicitly gives a cell format with its own font entry, which the
    // change to normal must leave alone.
    const uint16_t explicit_id = m.apply_style(own_font);

    style_settings_t bold = bold_normal(m);
    bold.set_numfmt_id(14);
    // The bold flag carries over into the default font, but style format 0 keeps numFmtId 0 and
    // apply 0x3F, and cell format 0 keeps apply 0.
    ASSERT_TRUE(m.modify_named_style("normal", bold));
    const style_sheet& s = m.get_style_sheet();
    EXPECT_TRUE(m.get_default_font().b);
    EXPECT_EQ(s.cellStyleXfs[0].numFmtId, 0);
    EXPECT_EQ(s.cellStyleXfs[0].apply, 0x3Fu);
    EXPECT_EQ(s.cellXfs[0].apply, 0u);
    EXPECT_TRUE(s.cellStyles.find("normal")->customBuiltin);
    // An explicitly set font keeps its own entry.
    EXPECT_FALSE(s.fonts[s.cellXfs[explicit_id].fontId].b);

    // apply_style compares with the new normal style.
    EXPECT_EQ(m.apply_style(m.get_style_by_id(0)), 0);
    // The pre-change settings no longer match format 0, so they get a new format.
    EXPECT_NE(m.apply_style(plain), 0);

    const size_t fills = s.fills.size();
    const size_t fonts = s.fonts.size();
    // Applying the current normal settings again adds no fills or fonts, and the bold default font
    // stays.
    m.modify_named_style("normal", m.get_style_by_id(0));
    EXPECT_EQ(s.fills.size(), fills);
    EXPECT_EQ(s.fonts.size(), fonts);
    EXPECT_TRUE(m.get_default_font().b);
}

TEST(NamedStyles, SetDefaultFontRewritesFontZero)
{
    style_manager_t m;
    // set_default_font rewrites font 0 in place rather than appending one, so the font table keeps
    // a single entry.
    const style_settings_t old_normal = m.get_style_by_id(0);
    font_t arial = m.get_default_font();
    arial.name = "Arial";
    m.set_default_font(arial);
    EXPECT_EQ(m.get_default_font().name, "Arial");
    EXPECT_EQ(m.get_style_sheet().fonts.size(), 1u);
    EXPECT_EQ(m.apply_style(m.get_style_by_id(0)), 0);
    EXPECT_NE(m.apply_style(old_normal), 0);
}

TEST(NamedStyles, AddingCustomStyles)
{
    style_manager_t m;
    style_settings_t s;
    try {
        // A built-in name counts as taken even before that style is entered; the throw leaves no
        // "good" entry behind.
        m.add_custom_style("good", s);
        ADD_FAILURE();
    } catch (const mta_error& e) {
        EXPECT_STREQ(e.what(), "Duplicate style name: good");
    }
    EXPECT_FALSE(m.get_style_sheet().cellStyles.contains("good"));

    EXPECT_TRUE(m.add_custom_style("mine", s));
    // add_custom_style writes the xf index it chose back into the settings argument.
    EXPECT_EQ(s.get_xfId(), 1);
    style_settings_t again;
    EXPECT_THROW(m.add_custom_style("mine", again), mta_error);
    // "normal" is also rejected, the same as an existing custom name.
    EXPECT_THROW(m.add_custom_style("normal", again), mta_error);

    style_settings_t dated;
    dated.set_numfmt_code("yyyy-mm-dd");
    // Names are case-sensitive, so "Good" is a new custom style with builtinId -1. Its format code
    // is stored as number format 164.
    EXPECT_TRUE(m.add_custom_style("Good", dated));
    const xf_t& x = m.get_style_sheet().cellStyleXfs[dated.get_xfId()];
    EXPECT_EQ(x.numFmtId, 164);
    const cell_style* good = m.get_style_sheet().cellStyles.find("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->builtinId, -1);
    EXPECT_FALSE(good->customBuiltin);

    style_settings_t invalid;
    invalid.set_numfmt_id(999);
    // An unknown number format id throws, and no style entry is left behind.
    EXPECT_THROW(m.add_custom_style("broken", invalid), mta_error);
    EXPECT_FALSE(m.get_style_sheet().cellStyles.contains("broken"));
    // The __ variant returns the index already held by "mine" (1) instead of throwing.
    EXPECT_EQ(m.add_custom_style__("mine", dated), 1);
}

TEST(NamedStyles, NamesByFormat)
{
    style_manager_t m;
    // Format 0 is named by normal; -1 and 1 are out of range in a fresh sheet.
    EXPECT_EQ(m.get_applied_builtin_style_name(0), "normal");
    for (int32_t xf : {-1, 1}) {
        // The message is cleared first, so the check sees a new write on each pass.
        runtime_message::get().add_msg("");
        EXPECT_EQ(m.get_applied_builtin_style_name(xf), "");
        EXPECT_EQ(last_message(), "xfId out of range.");
    }
    // The applied-name lookup returns empty for an index past the end.
    EXPECT_EQ(m.get_applied_style_name__(5), "");

    // A style format that no name refers to.
    m.add_cell_style_xf__(m.get_style_sheet().cellStyleXfs[0]);
    EXPECT_THROW(m.get_applied_builtin_style_name(1), mta_error);
}

TEST(NamedStyles, ExportingNormalStyle)
{
    style_manager_t source;
    style_manager_t target;
    // Exporting an unchanged normal leaves the target's normal unmarked and its default font not
    // bold.
    source.export_normal_style(target);
    EXPECT_FALSE(target.get_style_sheet().cellStyles.find("normal")->customBuiltin);
    EXPECT_FALSE(target.get_default_font().b);

    style_settings_t bold = bold_normal(source);
    bold.set_fill(with_fill(0xFF112233).get_fill());
    source.modify_named_style("normal", bold);
    // The extra fill gives the target different fill ids from the source, so the export has to
    // remap the fill rather than copy its index.
    target.add_fill__(with_fill(0xFF445566).get_fill());
    source.export_normal_style(target);
    const style_sheet& t = target.get_style_sheet();
    EXPECT_TRUE(target.get_default_font().b);
    EXPECT_TRUE(t.cellStyles.find("normal")->customBuiltin);
    EXPECT_EQ(t.fills[t.cellStyleXfs[0].fillId].fgColor.rgb(), 0xFF112233u);
    // Cell format 0 follows the style's new fill but keeps apply 0.
    EXPECT_EQ(t.cellXfs[0].fillId, t.cellStyleXfs[0].fillId);
    EXPECT_EQ(t.cellXfs[0].apply, 0u);
    EXPECT_EQ(target.apply_style(target.get_style_by_id(0)), 0);
}

TEST(NamedStyles, ExportingCustomStyles)
{
    style_manager_t source;
    style_settings_t s = with_fill(0xFF123456);
    s.set_numfmt_code("0.0000");
    source.add_custom_style("mine", s);
    ASSERT_EQ(s.get_xfId(), 1);

    style_manager_t target;
    std::unordered_map<int32_t, int32_t> xf_map;
    // xf_map records, for each exported style, its source xf index and the index it got in the
    // target.
    source.export_custom_cell_styles(xf_map, target);
    const style_sheet& t = target.get_style_sheet();
    ASSERT_EQ(t.cellStyleXfs.size(), 2u);
    EXPECT_EQ(xf_map, (std::unordered_map<int32_t, int32_t>{{1, 1}}));
    EXPECT_EQ(t.cellStyles.find("mine")->xfId, 1);
    EXPECT_EQ(t.cellStyleXfs[1].numFmtId, 164);
    EXPECT_EQ(target.get_numfmt_code(164), "0.0000");
    EXPECT_EQ(t.fills[t.cellStyleXfs[1].fillId].fgColor.rgb(), 0xFF123456u);
    // The appended entry takes part in deduplication.
    EXPECT_EQ(target.add_cell_style_xf__(t.cellStyleXfs[1]), 1u);

    // A name the target already holds keeps its record; the appended entry is named by no style.
    source.export_custom_cell_styles(xf_map, target);
    // The second export still appends an entry, while the name and the map keep index 1.
    EXPECT_EQ(t.cellStyleXfs.size(), 3u);
    EXPECT_EQ(t.cellStyles.find("mine")->xfId, 1);
    EXPECT_EQ(xf_map.at(1), 1);
}
