/*
 * Tests how a managed document tells archive formats apart, picks a resolver for a format, and
 * reports load, save and CSV outcomes. Each test writes its inputs into a scratch folder, calls
 * the document's format probe, load, save or CSV entry points, and checks both the thrown message
 * and the state left behind: the stored name and the document's own file format. Failing loads
 * still record the path as the name.
 */
#include "document/document_support.h"

#include "tests/support/last_message.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/document/concrete_resolver/excel_resolver.h"

using document_test::error_of;
using document_test::managed_document;
using xq::file_format_enum;
using zip_test::scratch_dir;
using zip_test::write_zip;

namespace {

// One probe input: the label doubles as the file name, the entries are zipped into it, and format
// is what the probe must answer.
struct format_case {
    const char* label;
    zip_test::entry_list entries; // empty: a plain text file
    file_format_enum format;
};

} // namespace

TEST(DocumentFormat, RecognisedFromTheEntries)
{
    // A content types entry anywhere in the archive, even inside a folder, makes a standard
    // package even beside content.xml; content.xml alone makes an open document; a zip with
    // neither is unknown, as is plain text.
    const std::vector<format_case> cases = {
        {"plain text", {}, file_format_enum::unknown},
        {"both", {{"[Content_Types].xml", "<Types/>"}, {"content.xml", "<x/>"}}, file_format_enum::standard_package},
        {"in a folder", {{"docs/[Content_Types].xml", "<Types/>"}}, file_format_enum::standard_package},
        {"content only", {{"content.xml", "<x/>"}}, file_format_enum::open_document},
        {"neither", {{"xl/workbook.xml", "<w/>"}}, file_format_enum::unknown},
    };
    scratch_dir dir;
    for (const auto& c : cases) {
        const std::string path = (dir.path / c.label).string();
        if (c.entries.empty())
            zip_test::write_file(path, "a,b\n1,2\n");
        else
            write_zip(path, c.entries);
        managed_document doc;
        EXPECT_EQ(doc.get_file_format__(path.c_str()), c.format) << c.label;
        EXPECT_EQ(doc.name(), path) << c.label;
        // The probe records the path as the name but leaves the document's own format at
        // grid_entity.
        EXPECT_EQ(doc.get_file_format(), file_format_enum::grid_entity) << c.label;
    }
    managed_document doc;
    const std::string missing = (dir.path / "missing.xlsx").string();
    // A missing file probes as unknown, while a null path answers grid_entity and keeps the name
    // from the previous probe, as the next check shows.
    EXPECT_EQ(doc.get_file_format__(missing.c_str()), file_format_enum::unknown);
    EXPECT_EQ(doc.get_file_format__(nullptr), file_format_enum::grid_entity);
    EXPECT_EQ(doc.name(), missing);
}

TEST(DocumentFormat, ResolverChoice)
{
    managed_document doc;
    // Only a standard package gets a resolver: an excel_resolver bound to this very document,
    // carrying the option value the test fixes.
    const auto resolver = doc.get_archive_resolver__(file_format_enum::standard_package);
    const auto* excel = dynamic_cast<const xq::excel_resolver*>(resolver.get());
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(&excel->document(), &doc);
    EXPECT_EQ(excel->parser_options(), 0x301u);
    // Grid entity and open document give no resolver without throwing; unknown and any value
    // outside the enum, such as 7, throw with nothing after the colon.
    EXPECT_EQ(doc.get_archive_resolver__(file_format_enum::grid_entity), nullptr);
    EXPECT_EQ(doc.get_archive_resolver__(file_format_enum::open_document), nullptr);
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.get_archive_resolver__(file_format_enum::unknown); }),
        "Unrecognized file type: ");
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.get_archive_resolver__(static_cast<file_format_enum>(7)); }),
        "Unrecognized file type: ");
}

TEST(DocumentLoad, PlainTextIsUnrecognized)
{
    scratch_dir dir;
    const std::string path = (dir.path / "notes.txt").string();
    zip_test::write_file(path, "not an archive");
    managed_document doc;
    // The message ends with the path; the name is stored although loading fails, and the format
    // stays grid_entity.
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.load(path.c_str(), false); }), "Unrecognized file type: " + path);
    EXPECT_EQ(doc.name(), path);
    EXPECT_EQ(doc.get_file_format(), file_format_enum::grid_entity);

    // A path that is no file says why.
    const std::string missing = (dir.path / "none.xlsx").string();
    // A missing path and a folder each add their reason in parentheses after the path.
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.load(missing.c_str(), false); }),
              "Unrecognized file type: " + missing + " (no such file)");
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.load(dir.path.string().c_str(), false); }),
              "Unrecognized file type: " + dir.path.string() + " (a folder)");
}

TEST(DocumentLoad, OpenDocumentIsRefused)
{
    scratch_dir dir;
    const std::string path = (dir.path / "sheet.ods").string();
    write_zip(path, {{"content.xml", "<office:document-content/>"}});
    managed_document doc;
    // The open document format is recognised and then refused at load, before any workbook part is
    // built.
    EXPECT_EQ(error_of<xq::archive_error>([&] { doc.load(path.c_str(), false); }),
        "OpenDocument files are not supported: " + path);
    EXPECT_EQ(doc.get_workbook_part(), nullptr);
}

TEST(DocumentLoad, StandardPackageReachesTheResolver)
{
    scratch_dir dir;
    const std::string path = (dir.path / "book.xlsx").string();
    write_zip(path, {{"[Content_Types].xml", "<Types/>"}});
    managed_document doc;
    // This error comes from inside the resolver, so the format check passed; the flag passed to
    // load is true here only.
    EXPECT_EQ(error_of<xq::loading_error>([&] { doc.load(path.c_str(), true); }), "Missing main relationship file.");
    // The content types were read: without an Override the package is a standard one.
    EXPECT_EQ(doc.get_file_format(), file_format_enum::standard_package);
}

TEST(DocumentSave, OtherFormatsWriteNothing)
{
    scratch_dir dir;
    // Saving under unknown or grid_entity still sets the document's format, but writes no file and
    // leaves the name empty.
    for (const auto format : {file_format_enum::unknown, file_format_enum::grid_entity}) {
        managed_document doc;
        ASSERT_TRUE(doc.create_blank_document());
        const std::string path = (dir.path / "out.xlsx").string();
        doc.save(path.c_str(), format);
        EXPECT_EQ(doc.get_file_format(), format);
        EXPECT_TRUE(dir.names().empty());
        EXPECT_EQ(doc.name(), "");
    }
}

TEST(DocumentCsv, SaveWithoutSheetIsRefused)
{
    scratch_dir dir;
    const std::string path = (dir.path / "out.csv").string();
    managed_document doc;
    ASSERT_TRUE(doc.create_blank_document());
    // A blank document has no worksheet, so the active sheet check fails and nothing is written.
    EXPECT_FALSE(doc.save_to_csv(path, nullptr));
    EXPECT_EQ(last_message(), "The type of the current active sheet is not \"worksheet\".");
    EXPECT_TRUE(dir.names().empty());

    // A document never created fails the same way with the same message.
    managed_document empty;
    EXPECT_FALSE(empty.save_to_csv(path, nullptr));
    EXPECT_EQ(last_message(), "The type of the current active sheet is not \"worksheet\".");
}

TEST(DocumentCsv, LoadBuildsOneSheetBeforeHandingOver)
{
    scratch_dir dir;
    const std::string path = (dir.path / "in.csv").string();
    zip_test::write_file(path, "a,b\n1,2\n");
    managed_document doc;
    // load_csv builds exactly one sheet named Sheet1 holding one worktable, which becomes its
    // active table.
    ASSERT_TRUE(doc.load_csv(path, nullptr));
    const xq::workbook_t* workbook = doc.get_workbook();
    ASSERT_EQ(workbook->get_worksheet_count(), 1u);
    EXPECT_EQ(workbook->get_sheet_name(std::uint64_t{0}), "Sheet1");
    EXPECT_EQ(workbook->get_all_worktables().size(), 1u);
    EXPECT_NE(workbook->get_worksheet(0)->get_active_worktable(), nullptr);

    // The active sheet now is a worksheet: saving reaches the table's writer.
    const std::string out = (dir.path / "out.csv").string();
    ASSERT_TRUE(doc.save_to_csv(out, nullptr));
    // The written text holds only 1,2 after three leading bytes, with no line end: the first input
    // line, a,b, does not come back.
    EXPECT_EQ(zip_test::read_file(out), "\xEF\xBB\xBF" "1,2");
}
