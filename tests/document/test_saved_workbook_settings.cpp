/*
 * Tests that saving a loaded workbook writes xl/workbook.xml with the settings the model holds
 * taken from the model, and every other child and attribute kept as the input had it, in schema
 * order. save_again writes a built package to in.xlsx, loads and saves it as out.xlsx, and returns
 * the saved workbook part. expect_in_order checks that fragments appear one after another in that
 * text. The second test loads and saves inline so it can change the model between the two steps,
 * and the third starts from a file on disk whose workbook uses a namespace prefix.
 */
#include "document/document_support.h"

#include <string>
#include <vector>

#include "document/package_builder.h"
#include "xqsheet/core/components/include/workbook.h"

using document_test::managed_document;
using document_test::package_builder;
using document_test::saved_package;
using zip_test::scratch_dir;

// The workbook part written back after a load: what the model holds comes from the model, every
// other child and attribute as the file had it, in schema order.
namespace {

// Both files go in the caller's scratch directory, so a test calling this twice with one directory
// would overwrite in.xlsx and out.xlsx.
std::string save_again(const package_builder& package, scratch_dir& dir)
{
    package.write(dir.path / "in.xlsx");
    managed_document doc;
    doc.load((dir.path / "in.xlsx").string().c_str(), false);
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    saved_package saved(dir.path / "out.xlsx");
    return saved.text("xl/workbook.xml");
}

// Each fragment is found, each after the one before.
void expect_in_order(const std::string& text, const std::vector<std::string>& fragments)
{
    // Each search starts after the end of the previous match, so fragments cannot overlap: in
    // "abab", fragments "ab","ab" match at 0 and then at 2, while "aba","ba" fails.
    std::size_t from = 0;
    for (const std::string& fragment : fragments) {
        const std::size_t at = text.find(fragment, from);
        // ASSERT_NE returns from this helper only, so the calling test keeps running after a miss,
        // though the failure is still recorded.
        ASSERT_NE(at, std::string::npos) << fragment << " not found in order in " << text;
        from = at + fragment.size();
    }
}

} // namespace

TEST(SavedWorkbookSettings, ChildrenTheModelLacksAreKeptInSchemaOrder)
{
    // Carried verbatim through load and save; the test compares it as one exact fragment, so any
    // change to its attributes or their order fails.
    const std::string protection =
        "<workbookProtection workbookAlgorithmName=\"SHA-512\" workbookHashValue=\"aGFzaA==\" "
        "workbookSaltValue=\"c2FsdA==\" workbookSpinCount=\"100000\" lockStructure=\"1\" lockWindows=\"1\"/>";
    // The escaped ampersand and trailing backslash in the url must come back exactly as written,
    // entity included, for the fragment to match.
    const std::string path = "<mc:AlternateContent><mc:Choice Requires=\"x15\"><x15ac:absPath url=\"C:\\a &amp; b\\\" "
                             "xmlns:x15ac=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac\"/>"
                             "</mc:Choice></mc:AlternateContent>";
    // The extension list sits last, after oleSize, and must stay there in the saved part.
    const std::string ext = "<extLst><ext uri=\"{140A7094-0E35-4892-8432-C4D2E57EDEB5}\"><x15:workbookPr "
                            "chartTrackingRefBase=\"1\"/></ext></extLst>";
    package_builder package;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x15 xr\" "
        "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\" "
        "xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\">"
        "<fileVersion appName=\"xl\" lastEdited=\"7\" lowestEdited=\"7\" rupBuild=\"22228\"/>"
        "<fileSharing readOnlyRecommended=\"1\" userName=\"Ann\"/>"
        "<workbookPr codeName=\"ThisWorkbook\" filterPrivacy=\"1\" defaultThemeVersion=\"166925\"/>" + path +
        "<xr:revisionPtr revIDLastSave=\"0\" documentId=\"8_{1}\"/>" + protection +
        "<bookViews><workbookView xWindow=\"-120\" yWindow=\"-120\" windowWidth=\"29040\" windowHeight=\"15840\" "
        "tabRatio=\"815\" showSheetTabs=\"0\"/></bookViews>"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "<calcPr calcId=\"191029\" calcMode=\"manual\" fullCalcOnLoad=\"1\" iterate=\"1\" iterateCount=\"50\"/>"
        "<oleSize ref=\"A1:H20\"/>" + ext + "</workbook>";
    scratch_dir dir;
    const std::string saved = save_again(package, dir);
    // The expected order differs from the input in two places: showSheetTabs comes before the
    // window geometry, and calcMode comes after iterateCount, while the other attributes keep
    // their input order.
    expect_in_order(saved, {"mc:Ignorable=\"x15 xr\"", "xmlns:xr=",
                            "<fileVersion appName=\"xl\" lastEdited=\"7\" lowestEdited=\"7\" rupBuild=\"22228\"/>",
                            "<fileSharing readOnlyRecommended=\"1\" userName=\"Ann\"/>",
                            "<workbookPr codeName=\"ThisWorkbook\" filterPrivacy=\"1\" defaultThemeVersion=\"166925\"/>",
                            path, "<xr:revisionPtr revIDLastSave=\"0\" documentId=\"8_{1}\"/>", protection,
                            "<workbookView showSheetTabs=\"0\" xWindow=\"-120\" yWindow=\"-120\" "
                            "windowWidth=\"29040\" windowHeight=\"15840\" tabRatio=\"815\"/>",
                            "<sheets>",
                            "<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\" iterate=\"1\" iterateCount=\"50\" "
                            "calcMode=\"manual\"/>",
                            "<oleSize ref=\"A1:H20\"/>", ext, "</workbook>"});
}

// Unlike save_again, this loads and saves inline so the model can be changed before the save.
TEST(SavedWorkbookSettings, WhatTheModelHoldsIsWrittenFromTheModel)
{
    // The date system and calculation mode come from the model even where the file had them.
    package_builder package;
    package.entries["xl/workbook.xml"] =
        "<workbook xmlns=\"" + document_test::ns_main + "\" xmlns:r=\"" +
        document_test::rel_doc.substr(0, document_test::rel_doc.size() - 1) +
        "\"><workbookPr date1904=\"1\" showInkAnnotation=\"0\"/><sheets><sheet name=\"Sheet1\" sheetId=\"1\" "
        "r:id=\"rId1\"/></sheets><calcPr calcMode=\"manual\" calcId=\"1\"/></workbook>";
    scratch_dir dir;
    package.write(dir.path / "in.xlsx");
    managed_document doc;
    doc.load((dir.path / "in.xlsx").string().c_str(), false);
    xq::workbook_t* workbook = doc.get_workbook();
    ASSERT_NE(workbook, nullptr);
    // The file said calcMode="manual"; after this call the saved calcPr is expected to carry
    // calcId alone, so the file's value must not be echoed.
    workbook->set_calc_mode(0);
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    const std::string saved = saved_package(dir.path / "out.xlsx").text("xl/workbook.xml");
    // date1904 is expected after the kept showInkAnnotation rather than in its input position.
    EXPECT_NE(saved.find("<workbookPr showInkAnnotation=\"0\" date1904=\"1\"/>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<calcPr calcId=\"1\"/>"), std::string::npos) << saved;
}

TEST(SavedWorkbookSettings, PrefixedWorkbookIsWrittenUnderTheDefaultNamespace)
{
    // A workbook written with a prefix for its own vocabulary (s:workbook, s:fileVersion).
    managed_document doc;
    // The fixture prefixes its own vocabulary (s:workbook, s:fileVersion) instead of using a
    // default namespace.
    doc.load((std::string(XQ_TEST_DATA_DIR) + "/real-world/58760.xlsx").c_str(), false);
    scratch_dir dir;
    doc.save((dir.path / "out.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    const std::string saved = saved_package(dir.path / "out.xlsx").text("xl/workbook.xml");
    // No element in the saved part may keep the s: prefix.
    EXPECT_EQ(saved.find("<s:"), std::string::npos) << saved;
    // The same settings must still be present, now unprefixed, in this order.
    expect_in_order(saved, {"<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>",
                            "<workbookPr codeName=\"ThisWorkbook\" defaultThemeVersion=\"124226\"/>",
                            "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>"});
}
