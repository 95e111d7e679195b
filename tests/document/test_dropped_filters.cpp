#include "document/document_support.h"
#include "document/package_whole.h"
#include "document/slicer_parts_package.h"
#include "support/last_message.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "api/api_support.h"
#include "xqcells/xqcells.h"

using document_test::package_faults;
using document_test::saved_package;
using zip_test::scratch_dir;

// Slicers and timelines go with the caches they show, and a table's slicer caches with the table:
// a sheet deletion, a table deletion or an edit that drops a table leaves no part naming a cache,
// a table or a slicer that is not there (package_faults checks it on every copy).
namespace {

namespace fs = std::filesystem;

const fs::path data_dir = XQ_TEST_DATA_DIR;

// An edit through the C interface; an empty one saves the document and loads the copy.
using edit_t = std::function<void(xq_workbook*)>;
const edit_t reload;

xq_worksheet* sheet(xq_workbook* wb, const std::string& name)
{
    return wb_get_sheet(wb, api_test::sheet_at(wb, name));
}

edit_t delete_sheet(const std::string& name)
{
    return [name](xq_workbook* wb) { wb_delete_sheet(wb, api_test::sheet_at(wb, name)); };
}

edit_t delete_table(const std::string& on, const std::string& table)
{
    return [on, table](xq_workbook* wb) { EXPECT_EQ(ws_delete_tabledef(sheet(wb, on), table.c_str()), 1); };
}

edit_t delete_columns(const std::string& on, int first, int last)
{
    return [on, first, last](xq_workbook* wb) { EXPECT_EQ(ws_delete_col(sheet(wb, on), first, last), 1); };
}

edit_t delete_rows(const std::string& on, int first, int last)
{
    return [on, first, last](xq_workbook* wb) { EXPECT_EQ(ws_delete_row(sheet(wb, on), first, last), 1); };
}

edit_t clear_cells(const std::string& on, int last_row, int last_col)
{
    return [on, last_row, last_col](xq_workbook* wb) { ws_clear_contents(sheet(wb, on), 1, 1, last_row, last_col); };
}

// The table's column of that name deleted through its handle.
edit_t delete_table_column(const std::string& on, const std::string& table, const std::string& column)
{
    return [on, table, column](xq_workbook* wb) {
        xq_tabledef* td = ws_get_tabledef_by_name(sheet(wb, on), table.c_str());
        ASSERT_NE(td, nullptr) << last_message();
        td_delete_col(td, column.c_str());
    };
}

// A table made and deleted again: it takes the next table id of the document.
edit_t add_and_delete_table(const std::string& on)
{
    return [on](xq_workbook* wb) {
        xq_worksheet* ws = sheet(wb, on);
        ASSERT_NE(ws_add_tabledef(ws, "Added", 10, 5, 12, 6), nullptr) << last_message();
        EXPECT_EQ(ws_delete_tabledef(ws, "Added"), 1);
    };
}

// Runs the edits on the package, saving and loading the copy at each reload and at the end. Each
// copy must be whole and saved without a warning of a relationship gone missing; the last one,
// loaded and saved again, gives the same bytes. Answers the last copy.
fs::path edited_copy(const scratch_dir& dir, const std::map<std::string, std::string>& entries,
                     const std::vector<edit_t>& edits)
{
    fs::path path = dir.path / "source.xlsx";
    document_test::write_package(path, entries);
    std::size_t copies = 0;
    xq_document* doc = load_document(path.string().c_str());
    for (std::size_t at = 0; at <= edits.size(); ++at) {
        if (!doc) {
            ADD_FAILURE() << path << ": " << last_message();
            return path;
        }
        if (at < edits.size() && edits[at]) {
            edits[at](doc_get_workbook(doc));
            continue;
        }
        path = dir.path / ("copy" + std::to_string(++copies) + ".xlsx");
        EXPECT_EQ(doc_save(doc, path.string().c_str()), 1) << last_message();
        EXPECT_EQ(last_message().find("missing relationship"), std::string::npos) << last_message();
        doc_release(doc);
        for (const std::string& fault : package_faults(path))
            ADD_FAILURE() << path.filename() << ": " << fault;
        doc = load_document(path.string().c_str());
    }
    const fs::path again = dir.path / "again.xlsx";
    EXPECT_EQ(doc_save(doc, again.string().c_str()), 1) << last_message();
    doc_release(doc);
    EXPECT_TRUE(zip_test::read_file(path) == zip_test::read_file(again)) << "a second save writes otherwise";
    return path;
}

bool has_entry_starting(const saved_package& saved, const std::string& start)
{
    return std::ranges::any_of(saved.names, [&](const std::string& name) { return name.starts_with(start); });
}

// Each saved sheet's part by the sheet's name.
std::map<std::string, std::string> sheet_parts(saved_package& saved)
{
    std::map<std::string, std::string> parts;
    const std::string workbook = saved.text("xl/workbook.xml");
    const std::string rels = saved.text("xl/_rels/workbook.xml.rels");
    for (const std::string& entry : document_test::matches(workbook, "(<sheet [^>]*>)")) {
        const std::vector<std::string> name = document_test::matches(entry, " name=\"([^\"]*)\"");
        const std::vector<std::string> id = document_test::matches(entry, " r:id=\"(\\w+)\"");
        const std::vector<std::string> target =
            document_test::matches(rels, "Id=\"" + id.at(0) + "\" [^>]*Target=\"([^\"]*)\"");
        parts[name.at(0)] = "xl/" + target.at(0);
    }
    EXPECT_FALSE(parts.empty()) << workbook;
    return parts;
}

// The slicers or timelines that the saved parts of that folder hold, in their order.
std::string entries_in(saved_package& saved, const std::string& folder, const std::string& entry)
{
    std::string names;
    for (const std::string& name : saved.names)
        if (name.starts_with(folder) && name.ends_with(".xml"))
            for (const std::string& shown : document_test::matches(saved.text(name), "<" + entry + " name=\"([^\"]*)\""))
                names += (names.empty() ? "" : " ") + shown;
    return names;
}

// The slicers and timelines the saved drawings show, as "slicer:k timeslicer:d".
std::string shown_in_drawings(saved_package& saved)
{
    std::string shown;
    const std::regex frame("<\\w+:((?:time)?slicer) xmlns:\\w+=\"[^\"]*\" name=\"([^\"]*)\"");
    for (const std::string& name : saved.names)
        if (name.starts_with("xl/drawings/drawing")) {
            const std::string text = saved.text(name);
            for (std::sregex_iterator it(text.begin(), text.end(), frame), end; it != end; ++it)
                shown += (shown.empty() ? "" : " ") + (*it)[1].str() + ":" + (*it)[2].str();
        }
    return shown;
}

} // namespace

// A table's slicer cache goes whole with its table, however the table goes (deleted alone or with
// its sheet, cleared, cut away by a row or column deletion), and with the column it filters
// (deleted through the table or by a sheet column deletion crossing the table): its part, its
// entry in the workbook's extension list, its defined name and the slicer showing it, on the
// table's sheet or another one. An edit that leaves the table and its column, or drops another
// table or column, leaves all of it.
TEST(DroppedFilters, ATableSlicerCacheGoesWithItsTableOrColumn)
{
    struct table_case {
        const char* file;
        std::vector<edit_t> edits;
        bool cache_kept;
        // The sheet whose slicer list shows the slicer afterwards; empty: none does.
        std::string shown_on;
    };
    const table_case cases[] = {
        {"table-slicer.xlsx", {delete_table("Data", "Table1")}, false, ""},
        {"table-slicer.xlsx", {delete_sheet("Data")}, false, ""},
        {"table-slicer.xlsx", {delete_sheet("Other")}, true, "Data"},
        {"table-slicer.xlsx", {clear_cells("Data", 3, 3)}, false, ""},
        {"table-slicer.xlsx", {clear_cells("Data", 2, 3)}, true, "Data"},
        {"table-slicer.xlsx", {delete_columns("Data", 1, 3)}, false, ""},
        {"table-slicer.xlsx", {delete_columns("Data", 3, 3)}, true, "Data"},
        {"table-slicer.xlsx", {delete_rows("Data", 1, 3)}, false, ""},
        {"table-slicer.xlsx", {delete_rows("Data", 3, 3)}, true, "Data"},
        {"table-slicer.xlsx", {add_and_delete_table("Other")}, true, "Data"},
        {"table-slicer-other-sheet.xlsx", {delete_sheet("Data")}, false, ""},
        {"table-slicer-other-sheet.xlsx", {delete_table("Data", "Table1")}, false, ""},
        {"table-slicer-other-sheet.xlsx", {delete_sheet("Other")}, true, ""},
        {"table-slicer-other-sheet.xlsx", {reload, delete_table("Data", "Table1")}, false, ""},
        {"table-slicer-other-sheet.xlsx", {add_and_delete_table("Data"), reload, add_and_delete_table("Other")}, true,
         "Other"},
        {"table-slicer-other-sheet.xlsx", {add_and_delete_table("Other"), reload, delete_sheet("Data")}, false, ""},
        {"table-slicer-column-ids.xlsx", {delete_table("Data", "Table1")}, false, ""},
        {"table-slicer-column-ids.xlsx", {delete_sheet("Other"), reload, delete_columns("Data", 1, 3)}, false, ""},
        // table-slicer*.xlsx: the slicer filters k, the first of k, d, v (A:C); in
        // table-slicer-column-ids.xlsx d, the second.
        {"table-slicer.xlsx", {delete_columns("Data", 1, 1)}, false, ""},
        {"table-slicer.xlsx", {delete_table_column("Data", "Table1", "k")}, false, ""},
        {"table-slicer.xlsx", {delete_table_column("Data", "Table1", "d")}, true, "Data"},
        {"table-slicer.xlsx", {delete_columns("Data", 2, 2), reload, delete_table_column("Data", "Table1", "k")}, false, ""},
        {"table-slicer-other-sheet.xlsx", {delete_columns("Data", 1, 1)}, false, ""},
        {"table-slicer-other-sheet.xlsx", {reload, delete_table_column("Data", "Table1", "k")}, false, ""},
        {"table-slicer-other-sheet.xlsx", {delete_columns("Data", 3, 3)}, true, "Other"},
        {"table-slicer-column-ids.xlsx", {delete_columns("Data", 2, 2)}, false, ""},
        {"table-slicer-column-ids.xlsx", {delete_columns("Data", 1, 2)}, false, ""},
        {"table-slicer-column-ids.xlsx", {delete_table_column("Data", "Table1", "v")}, true, "Data"},
    };
    for (const table_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", case " + std::to_string(&c - cases));
        const scratch_dir dir;
        saved_package saved(edited_copy(dir, document_test::package_entries(data_dir / c.file), c.edits));
        const std::string workbook = saved.text("xl/workbook.xml");
        EXPECT_EQ(has_entry_starting(saved, "xl/slicerCaches/"), c.cache_kept);
        for (const char* named : {"<x14:slicerCache ", "<x15:slicerCaches", "<definedName name=\"Slicer_k\"", "<extLst>"})
            EXPECT_EQ(workbook.find(named) != std::string::npos, c.cache_kept) << named << " in " << workbook;
        EXPECT_EQ(has_entry_starting(saved, "xl/slicers/"), !c.shown_on.empty());
        for (const auto& [name, part] : sheet_parts(saved))
            EXPECT_EQ(saved.text(part).find("<x14:slicerList>") != std::string::npos, name == c.shown_on) << name;
    }
}

// A slicer or timeline whose cache goes with its pivot table's sheet goes from the sheet showing
// it: out of its part (the part goes when nothing is left in it), the sheet's extension list and
// the drawing, which goes when it shows nothing more. One of another cache stays, also when it has
// the same name as one that goes (a timeline named as a slicer is).
TEST(DroppedFilters, ASlicerOrTimelineGoesFromEverySheetShowingItsCache)
{
    struct shown_case {
        bool mixed;
        std::vector<edit_t> edits;
        // What First shows afterwards: its slicers, its timelines, its drawing's frames.
        std::string slicers;
        std::string timelines;
        std::string frames;
    };
    const shown_case cases[] = {
        {false, {delete_sheet("Pivot")}, "", "", ""},
        {false, {reload, delete_sheet("Pivot")}, "", "", ""},
        {false, {delete_sheet("Data")}, "k", "d", "slicer:k timeslicer:d"},
        {false, {delete_sheet("First")}, "", "", ""},
        {false, {add_and_delete_table("Data")}, "k", "d", "slicer:k timeslicer:d"},
        {true, {delete_sheet("Pivot")}, "k2", "k", "timeslicer:k slicer:k2"},
        {true, {delete_sheet("Pivot2")}, "k", "", "slicer:k"},
        {true, {delete_sheet("Pivot2"), reload, delete_sheet("Pivot")}, "", "", ""},
        {true, {delete_sheet("Pivot"), delete_sheet("Pivot2")}, "", "", ""},
    };
    for (const shown_case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        const scratch_dir dir;
        saved_package saved(edited_copy(dir, document_test::shown_filter_package(data_dir, c.mixed), c.edits));
        EXPECT_EQ(entries_in(saved, "xl/slicers/", "slicer"), c.slicers);
        EXPECT_EQ(entries_in(saved, "xl/timelines/", "timeline"), c.timelines);
        EXPECT_EQ(shown_in_drawings(saved), c.frames);
        EXPECT_EQ(has_entry_starting(saved, "xl/drawings/"), !c.frames.empty());
        const std::map<std::string, std::string> parts = sheet_parts(saved);
        if (!parts.contains("First"))
            continue;
        const std::string first = saved.text(parts.at("First"));
        EXPECT_EQ(first.find("<x14:slicerList>") != std::string::npos, !c.slicers.empty()) << first;
        EXPECT_EQ(first.find("<x15:timelineRefs>") != std::string::npos, !c.timelines.empty()) << first;
        EXPECT_EQ(first.find("<drawing ") != std::string::npos, !c.frames.empty()) << first;
    }
}

// Slicers shown from several parts of one sheet go with their tables' caches: a part all of whose
// slicers go goes whole (its relationship, its place in the sheet's slicer list and its content
// type), one that shows another cache keeps that slicer, and the drawing keeps the frames of the
// slicers left. The parts left still resolve, also after later deletions in the same session, after
// a reload or once the showing sheet went.
TEST(DroppedFilters, SlicersInPartsOfTheirOwnGoWithTheirTables)
{
    struct parts_case {
        std::vector<edit_t> edits;
        // What Other shows afterwards: its slicers, its drawing's frames, its slicer list's entries.
        std::string slicers;
        std::string frames;
        std::size_t listed;
    };
    const parts_case cases[] = {
        {{reload}, "k k2 k3 k3b", "slicer:k slicer:k2 slicer:k3 slicer:k3b", 3},
        {{delete_table("Data", "Table1")}, "k2 k3 k3b", "slicer:k2 slicer:k3 slicer:k3b", 2},
        {{delete_table("Data", "Table2")}, "k k3 k3b", "slicer:k slicer:k3 slicer:k3b", 3},
        {{delete_table("Data", "Table3")}, "k k2", "slicer:k slicer:k2", 2},
        {{delete_table("Data", "Table3"), delete_table("Data", "Table2")}, "k", "slicer:k", 1},
        {{delete_table("Data", "Table2"), reload, delete_table("Data", "Table3")}, "k", "slicer:k", 1},
        {{delete_table("Data", "Table2"), delete_table("Data", "Table1"), delete_table("Data", "Table3")}, "", "", 0},
        {{delete_table("Data", "Table2"), delete_sheet("Other"), delete_table("Data", "Table3")}, "", "", 0},
        {{add_and_delete_table("Data"), add_and_delete_table("Other")}, "k k2 k3 k3b",
         "slicer:k slicer:k2 slicer:k3 slicer:k3b", 3},
    };
    for (const parts_case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        const scratch_dir dir;
        saved_package saved(edited_copy(dir, document_test::slicer_parts_package(data_dir), c.edits));
        EXPECT_EQ(entries_in(saved, "xl/slicers/", "slicer"), c.slicers);
        EXPECT_EQ(shown_in_drawings(saved), c.frames);
        EXPECT_EQ(static_cast<std::size_t>(std::ranges::count_if(
                      saved.names, [](const std::string& name) { return name.starts_with("xl/slicers/"); })),
                  c.listed);
        const std::map<std::string, std::string> parts = sheet_parts(saved);
        if (!parts.contains("Other"))
            continue;
        const std::string other = saved.text(parts.at("Other"));
        EXPECT_EQ(document_test::matches(other, "(<x14:slicer r:id=)").size(), c.listed) << other;
        EXPECT_EQ(other.find("<drawing ") != std::string::npos, !c.frames.empty()) << other;
    }
}

// A part that cannot be read is kept as read, with a warning: a slicers part when its cache goes
// (the timeline beside it goes), a table's slicer cache when a table goes.
TEST(DroppedFilters, APartThatIsNoWellFormedXmlIsKeptAsRead)
{
    struct damage_case {
        const char* file;
        std::string part;
        edit_t edit;
        const char* message;
    };
    const damage_case cases[] = {
        {"pivot-slicer-other-sheet.xlsx", "xl/slicers/slicer1.xml", delete_sheet("Pivot"),
         "The part xl/slicers/slicer1.xml is kept as it is: the caches it names cannot be read: "},
        {"table-slicer.xlsx", "xl/slicerCaches/slicerCache1.xml", delete_table("Data", "Table1"),
         "The part xl/slicerCaches/slicerCache1.xml is kept as it is: the table it filters cannot be read: "},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.part);
        const scratch_dir dir;
        const fs::path source = dir.path / "source.xlsx";
        auto entries = document_test::package_entries(data_dir / c.file);
        entries[c.part].erase(entries[c.part].rfind("</"));
        document_test::write_package(source, entries);
        xq_document* doc = load_document(source.string().c_str());
        ASSERT_NE(doc, nullptr) << last_message();
        c.edit(doc_get_workbook(doc));
        EXPECT_TRUE(last_message().starts_with(c.message)) << last_message();
        const fs::path copy = dir.path / "copy.xlsx";
        EXPECT_EQ(doc_save(doc, copy.string().c_str()), 1) << last_message();
        doc_release(doc);
        saved_package saved(copy);
        EXPECT_EQ(saved.text(c.part), entries[c.part]);
        EXPECT_FALSE(has_entry_starting(saved, "xl/timelines/"));
    }
}
