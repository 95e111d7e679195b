#include "document/document_support.h"
#include "document/package_builder.h"
#include "document/package_whole.h"
#include "support/last_message.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "xqcells/xqcells.h"
#include "xqsheet/core/components/include/workbook.h"

using document_test::managed_document;
using document_test::package_faults;
using document_test::saved_package;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

const fs::path data_dir = XQ_TEST_DATA_DIR;

// Loads the package, deletes the sheets named, saves it; then checks that the copy is whole and
// saves the same bytes again.
fs::path saved_copy(const scratch_dir& dir, const fs::path& source, const std::vector<std::string>& deleted = {})
{
    const fs::path once = dir.path / "once.xlsx";
    const fs::path again = dir.path / "again.xlsx";
    {
        managed_document doc;
        doc.load(source.string().c_str(), false);
        for (const std::string& name : deleted)
            EXPECT_TRUE(doc.get_workbook()->delete_sheet(std::string_view(name))) << name;
        doc.save(once.string().c_str(), xq::file_format_enum::standard_package);
    }
    for (const std::string& fault : package_faults(once))
        ADD_FAILURE() << fault;
    managed_document reloaded;
    reloaded.load(once.string().c_str(), false);
    reloaded.save(again.string().c_str(), xq::file_format_enum::standard_package);
    EXPECT_TRUE(zip_test::read_file(once) == zip_test::read_file(again)) << "the second load and save differs";
    return once;
}

// The same for the package of those entries.
fs::path saved_copy(const scratch_dir& dir, const std::map<std::string, std::string>& entries,
                    const std::vector<std::string>& deleted)
{
    const fs::path source = dir.path / "source.xlsx";
    document_test::write_package(source, entries);
    return saved_copy(dir, source, deleted);
}

bool has_entry_starting(const saved_package& saved, const std::string& start)
{
    return std::any_of(saved.names.begin(), saved.names.end(),
                       [&](const std::string& name) { return name.starts_with(start); });
}

// A pivot cache goes with the last pivot table that uses it, whole; while one uses it, it stays
// whole, its records also when the table that was read first with them goes.
TEST(PackageWhole, APivotCacheGoesWithItsLastPivotTableAndStaysWholeUntilThen)
{
    struct deletion_case {
        bool second_table;
        std::vector<std::string> deleted;
        bool cache_kept;
    };
    const deletion_case cases[] = {
        {false, {"Pivot"}, false},
        {false, {"Data"}, true},
        {true, {"Pivot"}, true},
        {true, {"Pivot2"}, true},
        {true, {"Pivot2", "Pivot"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.deleted) + (c.second_table ? " of three sheets" : ""));
        const scratch_dir dir;
        saved_package saved(saved_copy(dir, document_test::pivot_package(data_dir, c.second_table), c.deleted));
        const std::string workbook = saved.text("xl/workbook.xml");
        EXPECT_EQ(has_entry_starting(saved, "xl/pivotCache/pivotCacheDefinition1.xml"), c.cache_kept);
        EXPECT_EQ(has_entry_starting(saved, "xl/pivotCache/pivotCacheRecords1.xml"), c.cache_kept);
        EXPECT_EQ(has_entry_starting(saved, "xl/pivotCache/_rels/pivotCacheDefinition1.xml.rels"), c.cache_kept);
        EXPECT_EQ(workbook.find("<pivotCache cacheId=\"1\"") != std::string::npos, c.cache_kept) << workbook;
        EXPECT_EQ(workbook.find("<pivotCaches") != std::string::npos, c.cache_kept) << workbook;
    }
}

// The names of the pivot tables a slicer or timeline cache filters, in its order.
std::string filtered_tables(const std::string& cache)
{
    std::string names;
    for (const std::string& name : document_test::matches(cache, "<pivotTable [^>]*name=\"([^\"]*)\""))
        names += (names.empty() ? "" : " ") + name;
    return names;
}

// A slicer or timeline cache goes whole with the last pivot table it filters: its entry in the
// workbook's extension list, its part and its defined name, without a warning. While one stays,
// the cache stays and forgets only the pivot tables that go; a deletion of another sheet leaves it
// whole.
TEST(PackageWhole, ASlicerOrTimelineCacheGoesWithTheLastPivotTableItFilters)
{
    struct deletion_case {
        bool second_table;
        std::vector<std::string> deleted;
        // The pivot tables the caches filter after the deletion; none: the caches are gone.
        std::string filtered;
    };
    const deletion_case cases[] = {
        {false, {"Pivot"}, ""},
        {false, {"First"}, "P1"},
        {false, {"Data"}, "P1"},
        {true, {"Pivot"}, "P2"},
        {true, {"Pivot2"}, "P1"},
        {true, {"Pivot2", "Pivot"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.deleted) + (c.second_table ? " of four sheets" : ""));
        const scratch_dir dir;
        saved_package saved(saved_copy(dir, document_test::pivot_filter_package(data_dir, c.second_table), c.deleted));
        EXPECT_EQ(last_message().find("missing relationship"), std::string::npos) << last_message();
        const bool kept = !c.filtered.empty();
        const std::string workbook = saved.text("xl/workbook.xml");
        for (const char* named : {"<x14:slicerCaches>", "<x15:timelineCacheRefs>", "<definedName name=\"Slicer_k\"",
                                  "<definedName name=\"NativeTimeline_d\"", "<pivotCache "})
            EXPECT_EQ(workbook.find(named) != std::string::npos, kept) << named << " in " << workbook;
        EXPECT_EQ(workbook.find("<extLst>") != std::string::npos, kept) << workbook;
        for (const char* cache : {"xl/slicerCaches/slicerCache1.xml", "xl/timelineCaches/timelineCache1.xml"}) {
            ASSERT_EQ(has_entry_starting(saved, cache), kept) << cache;
            if (!kept)
                continue;
            const std::string text = saved.text(cache);
            EXPECT_EQ(filtered_tables(text), c.filtered) << text;
            EXPECT_NE(text.find("pivotCacheId=\"1\""), std::string::npos) << text;
        }
    }
}

// A slicer cache whose pivot tables cannot be read is kept as read, with a warning; the timeline
// cache beside it goes with its pivot table.
TEST(PackageWhole, ASlicerCacheThatIsNoWellFormedXmlIsKeptAsRead)
{
    struct damage_case {
        const char* what;
        std::string from;
        std::string to;
        const char* reason;
    };
    const damage_case cases[] = {
        {"unclosed", "</slicerCacheDefinition>", "", "incomplete xml text"},
        {"with a DTD", "<slicerCacheDefinition", "<!DOCTYPE s [<!ENTITY e \"x\">]><slicerCacheDefinition",
         "a DTD is not allowed"},
    };
    const std::string cache = "xl/slicerCaches/slicerCache1.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        auto entries = document_test::pivot_filter_package(data_dir, false);
        entries[cache].replace(entries[cache].find(c.from), c.from.size(), c.to);
        document_test::write_package(source, entries);
        managed_document doc;
        doc.load(source.string().c_str(), false);
        EXPECT_TRUE(doc.get_workbook()->delete_sheet(std::string_view("Pivot")));
        EXPECT_TRUE(last_message().starts_with("The part " + cache +
                                               " is kept as it is: the pivot tables it names cannot be read: "))
            << last_message();
        EXPECT_NE(last_message().find(c.reason), std::string::npos) << last_message();
        saved_package saved(saved_copy(dir, source, {"Pivot"}));
        EXPECT_EQ(saved.text(cache), entries[cache]);
        EXPECT_FALSE(has_entry_starting(saved, "xl/timelineCaches/"));
        EXPECT_NE(saved.text("xl/workbook.xml").find("<definedName name=\"Slicer_k\""), std::string::npos);
    }
}

// Tabs and line breaks in the attributes of kept markup come back as character references, in
// quoted and in apostrophed values; characters XML does not allow are left out with a warning.
TEST(PackageWhole, KeptMarkupKeepsLineBreaksInAttributesAndLeavesOutWhatXmlDoesNotAllow)
{
    for (const bool forbidden : {false, true}) {
        SCOPED_TRACE(forbidden ? "with characters XML does not allow" : "as read");
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        document_test::write_package(source, document_test::kept_text_package(data_dir, forbidden));
        saved_package saved(saved_copy(dir, source));
        const std::string drawing = saved.text("xl/drawings/drawing1.xml");
        EXPECT_NE(drawing.find("descr=\"first line&#10;second line&#13;&#10;third&#9;tabbed\""), std::string::npos)
            << drawing;
        const std::string vml = saved.text("xl/drawings/vmlDrawing1.vml");
        EXPECT_NE(vml.find("style='position:absolute;&#13;&#10; margin-left:200pt"), std::string::npos) << vml;
        EXPECT_EQ(vml.find_first_of(std::string("\x01\x1F\r", 3)), std::string::npos);
        if (forbidden) {
            EXPECT_NE(vml.find("<div>abc</div>"), std::string::npos) << vml;
            EXPECT_NE(vml.find(" alt=\"de\""), std::string::npos) << vml;
        }
    }
    // The warning of the save, on the last one made.
    const scratch_dir dir;
    const fs::path source = dir.path / "source.xlsx";
    document_test::write_package(source, document_test::kept_text_package(data_dir, true));
    managed_document doc;
    doc.load(source.string().c_str(), false);
    doc.save((dir.path / "saved.xlsx").string().c_str(), xq::file_format_enum::standard_package);
    EXPECT_EQ(last_message(),
              "The part xl/drawings/vmlDrawing1.vml held 3 characters that XML does not allow: they are left out.");
}

// A sheet's part is read as that sheet, whatever else names it first: a control relationship of
// an earlier sheet, or a control's binary, is skipped with a warning.
TEST(PackageWhole, ASheetsPartIsReadAsTheSheetWhateverElseNamesIt)
{
    struct claim_case {
        bool through_binary;
        const char* message;
    };
    const claim_case cases[] = {
        {false, "The part sheet2.xml named in xl/worksheets/_rels/sheet1.xml.rels is a sheet of the workbook: "
                "the reference is skipped."},
        {true, "The part ../worksheets/sheet2.xml named in xl/activeX/_rels/activeX1.xml.rels is a sheet of the "
               "workbook: the reference is skipped."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.through_binary ? "a control's binary" : "a control");
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        document_test::sheet_claimed_by_control(c.through_binary).write(source);
        xq_document* doc = load_document(source.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        EXPECT_EQ(last_message(), c.message);
        xq_workbook* wb = doc_get_workbook(doc);
        ASSERT_EQ(wb_sheet_count(wb), 2);
        EXPECT_STREQ(wb_sheet_name(wb, 1), "Sheet2");
        EXPECT_EQ(ws_get_num(wb_get_sheet(wb, 1), 1, 1), 42);
        doc_release(doc);
        saved_package saved(saved_copy(dir, source));
        EXPECT_NE(saved.text("xl/worksheets/sheet2.xml").find("<v>42</v>"), std::string::npos);
    }
}

// A part named with an escape that a reader decoding it would take for another name is saved
// under a name of its own, its bytes kept; the name it was read with is written nowhere.
TEST(PackageWhole, APercentEncodedPartNameIsSavedUnderANameOfItsOwn)
{
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "a picture" : "a part of no kind");
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        const auto entries = document_test::percent_named_package(data_dir, picture);
        const std::string image = entries.at(picture ? "xl/drawings/..%2fmedia%2fimage1.png" : "xl/%2e%2e/image3.png");
        document_test::write_package(source, entries);
        saved_package saved(saved_copy(dir, source));
        std::size_t images = 0;
        for (const std::string& name : saved.names) {
            EXPECT_EQ(name.find('%'), std::string::npos) << name;
            if (name.ends_with(".rels"))
                EXPECT_EQ(saved.text(name).find('%'), std::string::npos) << name;
            images += saved.text(name) == image;
        }
        EXPECT_EQ(images, picture ? 1u : 2u);
    }
}

} // namespace

// The package check flags each kind of fault on a package otherwise whole, and takes part names
// in any case.
TEST(PackageWhole, TheCheckFlagsEachFaultOfAPackage)
{
    const char* fixture = "table-slicer.xlsx";
    const document_test::package_fault_case cases[] = {
        {fixture, "", "", "", ""},
        {fixture, "[Content_Types].xml", "PartName=\"/xl/worksheets/sheet2.xml\"", "PartName=\"/XL/Worksheets/Sheet2.xml\"",
         ""},
        {fixture, "xl/worksheets/_rels/sheet1.xml.rels", "Target=\"../tables/table1.xml\"",
         "Target=\"../tables/table9.xml\"", "names the missing xl/tables/table9.xml"},
        {fixture, "xl/worksheets/_rels/sheet1.xml.rels", "Target=\"../tables/table1.xml\"",
         "Target=\"../../../table1.xml\"", "above the package root"},
        {fixture, "xl/worksheets/_rels/sheet1.xml.rels", " Target=\"../tables/table1.xml\"", "",
         "a record without one id and one target"},
        {fixture, "xl/worksheets/sheet1.xml", "r:id=\"rId3\"", "r:id=\"rId30\"", "names the missing relationship \"rId30\""},
        {fixture, "xl/slicers/slicer1.xml", "cache=\"Slicer_k\"", "cache=\"Slicer_j\"", "names the missing cache Slicer_j"},
        {fixture, "xl/%2e%2e/table1.xml", "", "", "no part name that stays inside the package"},
        {fixture, "xl/extra.bin", "", "", "xl/extra.bin has no content type"},
        {fixture, "xl/extra.xml", "", "", "xl/extra.xml is reached by no relationship"},
        {fixture, "xl/worksheets/_rels/sheet9.xml.rels", "", "", "belongs to no part"},
    };
    document_test::expect_package_faults(data_dir, cases);
}
