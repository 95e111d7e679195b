/*
 * Feeds single elements of a sheet body through one shared_xml_assignment and checks the records
 * it fills: sheetProtection flags, hash and algorithm; phoneticPr and sheetFormatPr with their
 * defaults and bad values; and sheetPr together with the outline flags its children write into the
 * worktable. parse runs a callback on every node. failure runs the same way and returns the error
 * text, which is empty on success. outcome compared with ignored checks the warning given when an
 * attribute is dropped.
 */
#include <gtest/gtest.h>

#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "tests/components/components_support.h"

using readers_test::failure;
using readers_test::parse;
using readers_test::sheet;
using readers_test::xml_node_t;

namespace {

// One reader serves every test here; the assignment methods used are callable on a const reader.
const xq::shared_xml_assignment reader;

// The eleven permissions ECMA-376 turns on when a file leaves them out.
constexpr std::uint32_t default_items = 0x7FF0;

} // namespace

TEST(SheetPropertyReaders, ProtectionTakesTheStandardDefaults)
{
    // Each attributes string is paired with the mask it must produce. formatCells="0" gives 0x7FF0
    // & ~0x400 = 0x7BF0. objects="1" gives 0x7FF4. The two select attributes and scenarios add 0xB
    // to give 0x7FFB. Switching off all eleven defaulted permissions gives 0.
    const struct {
        const char* attributes;
        std::uint32_t items;
    } cases[] = {
        {"sheet=\"1\"", default_items},
        {"sheet=\"1\" formatCells=\"0\"", default_items & ~0x400u},
        {"sheet=\"1\" objects=\"1\"", default_items | 0x4},
        {"sheet=\"1\" selectLockedCells=\"true\" selectUnlockedCells=\"1\" scenarios=\"1\"", default_items | 0xB},
        {"sheet=\"1\" autoFilter=\"0\" deleteColumns=\"0\" deleteRows=\"0\" formatCells=\"0\" formatColumns=\"0\" "
         "formatRows=\"0\" insertColumns=\"0\" insertRows=\"0\" insertHyperlinks=\"0\" pivotTables=\"0\" sort=\"0\"",
         0},
    };
    for (const auto& c : cases) {
        xq::sheet_protection protection;
        // The password is set first so the test can see that reading clears it rather than keeping
        // it.
        protection.password = "83AF";
        parse(sheet(std::string("<sheetProtection ") + c.attributes + "/>"),
                   [&](const xml_node_t* node) { return reader.assignment_sheetProtection(node, protection); });
        EXPECT_TRUE(protection.sheet) << c.attributes;
        EXPECT_EQ(protection.items, c.items) << c.attributes;
        EXPECT_EQ(protection.password, "") << "the legacy hash is not read";
    }
}

TEST(SheetPropertyReaders, ProtectionHashAndAlgorithm)
{
    xq::sheet_protection protection;
    // Every read writes into the same protection record, so each one overwrites the values of the
    // one before.
    const auto read = [&](std::string_view body) {
        return failure(sheet(body), [&](const xml_node_t* node) { return reader.assignment_sheetProtection(node, protection); });
    };
    // Each algorithm name maps to a position. SHA-512 and SHA512 both give 8, WHIRLPOOL gives 9
    // and MD2 gives 0.
    for (auto [name, position] : {std::pair{"SHA-512", 8}, {"SHA512", 8}, {"WHIRLPOOL", 9}, {"MD2", 0}}) {
        EXPECT_EQ(read(std::string("<sheetProtection algorithmName=\"") + name +
                       "\" hashValue=\"ab+/==\" saltValue=\"cd==\" spinCount=\"100000\"/>"),
                  "");
        EXPECT_EQ(protection.algorithmName, position) << name;
    }
    // Every iteration wrote the same hash, salt and spin count, so the values from the last read
    // are checked once here.
    EXPECT_EQ(protection.hashValue, "ab+/==");
    EXPECT_EQ(protection.saltValue, "cd==");
    EXPECT_EQ(protection.spinCount, 100000);
    // No sheet attribute was given, so sheet stays false.
    EXPECT_FALSE(protection.sheet);

    // An unknown algorithm name and a non-numeric spinCount are both dropped with a warning rather
    // than failing the read.
    for (const auto& [attribute, text] : {std::pair{"algorithmName", "SHA-3"}, {"spinCount", "many"}}) {
        EXPECT_EQ(readers_test::outcome([&] {
                      return read(std::string("<sheetProtection ") + attribute + "=\"" + text + "\"/>");
                  }),
                  readers_test::ignored("sheetProtection", attribute, text));
    }
}

TEST(SheetPropertyReaders, PhoneticAndFormatPropertiesAreReplaced)
{
    std::unique_ptr<xq::mta::phonetic_prop> phonetic;
    const auto read_phonetic = [&](std::string_view body) {
        parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_phoneticPr(node, phonetic); });
    };
    // Hiragana reads as type 2, and left reads as alignment 2.
    read_phonetic("<phoneticPr type=\"Hiragana\" alignment=\"left\" fontId=\"2\"/>");
    ASSERT_NE(phonetic, nullptr);
    EXPECT_EQ(phonetic->type, 2);
    EXPECT_EQ(phonetic->alignment, 2);
    EXPECT_EQ(phonetic->fontId, 2);
    // Left out, the type is fullwidthKatakana and the alignment left.
    read_phonetic("<phoneticPr/>");
    EXPECT_EQ(phonetic->type, 0);
    EXPECT_EQ(phonetic->alignment, 2);
    EXPECT_EQ(phonetic->fontId, 0);

    std::unique_ptr<xq::sheet_format_prop> format;
    const auto read_format = [&](std::string_view body) {
        return failure(sheet(body), [&](const xml_node_t* node) { return reader.assignment_sheetFormatPr(node, format); });
    };
    EXPECT_EQ(read_format("<sheetFormatPr baseColWidth=\"10\" defaultRowHeight=\"14.4\" zeroHeight=\"1\" "
                          "outlineLevelRow=\"7\" customHeight=\"true\"/>"),
              "");
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->zeroHeight);
    EXPECT_TRUE(format->customHeight);
    // thickTop is not given, so it stays false.
    EXPECT_FALSE(format->thickTop);
    EXPECT_EQ(format->baseColWidth, 10);
    EXPECT_EQ(format->defaultRowHeight, 14.4);
    EXPECT_EQ(format->outlineLevelRow, 7);
    // An unsigned byte: other whole numbers are dropped with a warning, other texts fail.
    for (const char* level : {"256", "-1"}) {
        EXPECT_EQ(read_format(std::string("<sheetFormatPr outlineLevelCol=\"") + level + "\"/>"), "");
        // 256 lies above the byte range and -1 below it. Both are dropped, the read still returns
        // empty, and the field stays 0.
        EXPECT_EQ(format->outlineLevelCol, 0) << level;
    }
    EXPECT_EQ(readers_test::outcome([&] { return read_format("<sheetFormatPr outlineLevelCol=\"one\"/>"); }),
              readers_test::ignored("sheetFormatPr", "outlineLevelCol", "one"));
}

TEST(SheetPropertyReaders, SheetPrKeepsItsChildrenPastItsClosingTag)
{
    // A real worktable is needed because the outlinePr values go into the table's outline flags,
    // not into the sheet_prop record.
    components_test::document doc;
    xq::worktable_t& table = *doc.workbook.add_worksheet("A", UINT64_MAX)->add_worktable({});
    std::unique_ptr<xq::sheet_prop> prop;
    const auto read = [&](std::string_view body) {
        parse(sheet(body), [&](const xml_node_t* node) { return reader.assignment_sheetPr(table, node, prop); });
    };

    // Outside a sheetPr there is no record to fill.
    read("<tabColor rgb=\"FF00FF00\"/><pageSetUpPr fitToPage=\"1\"/>");
    EXPECT_EQ(prop, nullptr);

    // A full sheetPr with its attributes, a tabColor in lowercase hex, outline flags and page
    // setup, all read into one record.
    read("<sheetPr codeName=\"Sheet1\" filterMode=\"1\" syncRef=\"C4\"><tabColor rgb=\"ff00b050\"/>"
         "<outlinePr summaryBelow=\"0\" applyStyles=\"1\"/><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->codeName, "Sheet1");
    EXPECT_TRUE(prop->filterMode);
    // syncRef C4 reads as coord_t(4, 3): row 4 first, then column C as 3.
    EXPECT_EQ(prop->syncRef, xq::coord_t(4, 3));
    // Lowercase hex reads the same as uppercase, giving 0xFF00B050.
    EXPECT_EQ(prop->tabColor.rgb(), 0xFF00B050u);
    EXPECT_TRUE(prop->fitToPage);
    EXPECT_TRUE(prop->autoPageBreaks) << "left out, page breaks are automatic";
    const xq::mta::Table::outline_flags& flags = table.get_outline_flags();
    EXPECT_FALSE(flags.summaryBelow);
    // summaryRight and showOutlineSymbols are not given and stay true. summaryBelow is false
    // because it was given as 0.
    EXPECT_TRUE(flags.summaryRight);
    EXPECT_TRUE(flags.applyStyles);
    EXPECT_TRUE(flags.showOutlineSymbols);

    // A second sheetPr starts a new record.
    read("<sheetPr><tabColor theme=\"4\"/></sheetPr>");
    EXPECT_EQ(prop->codeName, "");
    // fitToPage, set by the first record, is false in the fresh one.
    EXPECT_FALSE(prop->fitToPage);
    EXPECT_EQ(prop->tabColor.theme(), 4);
}
