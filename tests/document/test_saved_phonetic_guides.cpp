#include "document/document_support.h"

#include <string>

#include "common/include/limits.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/workbook_part.h"

using document_test::managed_document;
using document_test::saved_package;
using zip_test::scratch_dir;

// Phonetic guides (the readings of Japanese text) and a sheet's protection record, loaded and
// saved: the strings keep their readings, the cells their flag to show them, the sheet its
// phonetic properties and the permissions of a protection that is not on.
namespace {

const std::string data_dir = XQ_TEST_DATA_DIR;

struct saved_copy {
    std::string strings;
    std::string sheet;
};

saved_copy saved_texts(const std::filesystem::path& path)
{
    saved_package saved(path);
    return {saved.text("xl/sharedStrings.xml"), saved.text("xl/worksheets/sheet1.xml")};
}

xq::worktable_t& first_worktable(managed_document& doc)
{
    return *doc.get_workbook_part()->get_workbook()->get_worksheet(std::uint64_t{0})->get_active_worktable();
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

// Each package keeps its guides through a load and save, and a second load and save writes the
// same strings and sheet.
TEST(SavedPhoneticGuides, GuidesFlagsAndPermissionsAreKept)
{
    struct sample {
        const char* file;
        std::vector<std::string> strings;
        std::vector<std::string> sheet;
    };
    const sample samples[] = {
        {"phonetic-guide.xlsx",
         {"<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh><phoneticPr fontId=\"0\" type=\"Hiragana\"/></si>"},
         {"<phoneticPr fontId=\"0\" type=\"Hiragana\"/>"}},
        {"phonetic-readings.xlsx",
         // One text with two readings and without any stays three strings, in the cells' order;
         // a rich text, properties alone and an inline string keep theirs too.
         {"<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh><phoneticPr fontId=\"1\" type=\"Hiragana\"/>"
          "</si><si><t>東京</t><rPh sb=\"0\" eb=\"1\"><t>ヒガシ</t></rPh><rPh sb=\"1\" eb=\"2\"><t>キョウ</t></rPh>"
          "<phoneticPr fontId=\"1\" alignment=\"center\"/></si><si><t>東京</t></si>",
          "<t>府</t></r><rPh sb=\"0\" eb=\"2\"><t xml:space=\"preserve\"> オオサカ </t></rPh>"
          "<phoneticPr fontId=\"1\" type=\"noConversion\"/></si>",
          "<si><t>名前</t><phoneticPr fontId=\"1\"/></si>",
          "<si><t>京都</t><rPh sb=\"0\" eb=\"2\"><t>キョウト</t></rPh><phoneticPr fontId=\"1\" type=\"Hiragana\"/></si>"},
         {"<c r=\"A1\" t=\"s\" ph=\"1\">", "<c r=\"B1\" t=\"s\" ph=\"1\">", "<c r=\"C1\" t=\"s\"><v>",
          "<c r=\"D1\" t=\"s\" ph=\"1\">", "<c r=\"E1\" t=\"s\"><v>", "<c r=\"A2\" t=\"s\" ph=\"1\">",
          "<c r=\"B2\" ph=\"1\"><v>7</v>", "<c r=\"C2\" t=\"s\" ph=\"1\">",
          "<sheetProtection objects=\"1\" scenarios=\"1\" insertRows=\"0\" formatCells=\"0\"/>",
          "<phoneticPr fontId=\"1\" type=\"Hiragana\"/>"}},
    };
    for (const sample& s : samples) {
        scratch_dir dir;
        {
            managed_document doc;
            doc.load((data_dir + "/" + s.file).c_str(), false);
            EXPECT_FALSE(first_worktable(doc).is_protected()) << s.file;
            doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        }
        const saved_copy first = saved_texts(dir.path / "out.xlsx");
        for (const std::string& kept : s.strings)
            EXPECT_NE(first.strings.find(kept), std::string::npos) << s.file << ": " << kept << " not in " << first.strings;
        for (const std::string& kept : s.sheet)
            EXPECT_NE(first.sheet.find(kept), std::string::npos) << s.file << ": " << kept << " not in " << first.sheet;

        {
            managed_document doc;
            doc.load((dir.path / "out.xlsx").string().c_str(), false);
            doc.save((dir.path / "again.xlsx").string().c_str(), xq::file_format_enum::standard_package);
        }
        const saved_copy again = saved_texts(dir.path / "again.xlsx");
        EXPECT_EQ(again.strings, first.strings) << s.file;
        EXPECT_EQ(again.sheet, first.sheet) << s.file;
    }
}

// A cell given a new value (a text, a formula, nothing) drops its flag; the flags of the others
// move with their cells through row and column edits.
TEST(SavedPhoneticGuides, NewValuesDropTheFlagAndEditsMoveIt)
{
    scratch_dir dir;
    {
        managed_document doc;
        doc.load((data_dir + "/phonetic-readings.xlsx").c_str(), false);
        xq::worktable_t& table = first_worktable(doc);
        const std::int32_t last_col = xq::Limits::get().last_col;
        ASSERT_TRUE(table.set_string(1, 1, "大阪", false));
        ASSERT_TRUE(table.set_formula(1, 2, "1+1"));
        ASSERT_TRUE(table.set_empty(2, 1, false));
        // D1, B2 and C2 keep theirs: a row above all of them, then a column before rows 1 to 3
        // only, then the empty first row goes.
        ASSERT_TRUE(table.insert_row(1, last_col, 1, 1));
        ASSERT_TRUE(table.insert_col(1, 3, 1, 1));
        ASSERT_TRUE(table.delete_row(1, last_col, 1, 1));
        doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    }
    const std::string sheet = saved_texts(dir.path / "out.xlsx").sheet;
    for (const char* cell : {"<c r=\"E1\" t=\"s\" ph=\"1\">", "<c r=\"C2\" ph=\"1\">", "<c r=\"D2\" t=\"s\" ph=\"1\">"})
        EXPECT_NE(sheet.find(cell), std::string::npos) << cell << " not in " << sheet;
    EXPECT_EQ(count_of(sheet, "ph=\"1\""), 3u) << sheet;
}

// Protecting a sheet through the interface replaces the kept record; unprotecting it then drops
// the element, while unprotecting a sheet that is not protected keeps the record read.
TEST(SavedSheetProtection, InterfaceProtectionStillDecidesTheElement)
{
    scratch_dir dir;
    const auto save_with = [&](const char* name, auto edit) {
        managed_document doc;
        doc.load((data_dir + "/phonetic-readings.xlsx").c_str(), false);
        edit(first_worktable(doc));
        doc.save((dir.path / name).string().c_str(), xq::file_format_enum::standard_package);
        return saved_texts(dir.path / name).sheet;
    };
    const std::string kept = save_with("kept.xlsx", [](xq::worktable_t& table) { table.unprotect(); });
    EXPECT_NE(kept.find("<sheetProtection objects=\"1\" scenarios=\"1\" insertRows=\"0\" formatCells=\"0\"/>"),
              std::string::npos)
        << kept;
    const std::string locked = save_with("locked.xlsx", [](xq::worktable_t& table) {
        ASSERT_TRUE(table.protect(xq::protect_objects, nullptr));
        EXPECT_TRUE(table.is_protected());
    });
    EXPECT_NE(locked.find("<sheetProtection sheet=\"1\" objects=\"1\" autoFilter=\"0\""), std::string::npos) << locked;
    const std::string opened = save_with("opened.xlsx", [](xq::worktable_t& table) {
        ASSERT_TRUE(table.protect(xq::protect_objects, nullptr));
        table.unprotect();
    });
    EXPECT_EQ(opened.find("<sheetProtection"), std::string::npos) << opened;
}
