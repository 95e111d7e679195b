/*
 * Checks the exact XML the auto-filter writer produces. Small builders make filter records, and
 * `written` runs `write_auto_filter` into a string. Each test compares that string with the full
 * expected markup. The tests cover every kind of column filter, differential-format ids, the
 * filter's place in a saved worksheet, and a round trip through the shared readers. The
 * `dxf_count` argument stands for the number of differential formats written and decides which
 * `dxfId` values are kept.
 */
#include "writers/writers_support.h"

#include "readers/readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "xqsheet/xml/xl_xml/writers/common_func.h"

using writers_test::book;
using writers_test::range_of;
using writers_test::saved_package;
using zip_test::scratch_dir;
namespace mta = xq::mta;

namespace {

// Returns the markup `write_auto_filter` emits for one filter. The default of four dxfs keeps ids
// 0 to 3, as the tests with `dxfId` 3 and counts of 4 and 3 show.
std::string written(const mta::auto_filter_t& filter, std::size_t dxf_count = 4)
{
    std::string out;
    {
        // The writer lives in an inner block, so its lifetime ends before `out` is returned, and
        // any output it emits on destruction reaches `out` first.
        xq::xml::xml_writer writer([&](const char* p, std::uint32_t n) { out.append(p, n); });
        xq::write_auto_filter(writer, filter, dxf_count);
    }
    return out;
}

// A filter over A1:D20 on its first column.
mta::auto_filter_t column_filter()
{
    mta::auto_filter_t filter;
    filter.ref = range_of("A1:D20");
    // Adds one default column, which the `opened` markup shows is written with `colId` 0.
    filter.columns.emplace_back();
    return filter;
}

// The markup around a single default column, shared by the tests that only vary what sits inside
// that column.
const std::string opened = R"(<autoFilter ref="A1:D20"><filterColumn colId="0">)";
const std::string closed = "</filterColumn></autoFilter>";

// The element between two markers of a text, both included.
std::string element_of(const std::string& xml, const std::string& start, const std::string& end)
{
    // Searching for the end from the start's position pairs it with the first end after the start,
    // and a missing marker gives an empty string. For start "<a" and end "</a>" in "x<a>1</a>",
    // `from` is 1, `to` is 5, and the length is 5+4-1=8, giving "<a>1</a>".
    const std::size_t from = xml.find(start);
    const std::size_t to = xml.find(end, from);
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : xml.substr(from, to + end.size() - from);
}

} // namespace

TEST(AutoFilterWriter, ColumnsAndFilterKinds)
{
    // A default column writes only its `colId` and no filter element inside it.
    EXPECT_EQ(written(column_filter()), opened + closed);

    mta::auto_filter_t buttons = column_filter();
    buttons.columns[0].colId = 2;
    buttons.columns[0].hiddenButton = true;
    buttons.columns[0].showButton = false;
    // Changed button flags are written before `colId`.
    EXPECT_EQ(written(buttons), R"(<autoFilter ref="A1:D20"><filterColumn hiddenButton="true" showButton="false")"
                                R"( colId="2">)" + closed);

    // Without a filterColumn in the file there is no column to write.
    mta::auto_filter_t bare;
    bare.ref = range_of("B2:C9");
    EXPECT_EQ(written(bare), R"(<autoFilter ref="B2:C9"></autoFilter>)");
    // Every column in its order; a negative column is not a valid one.
    for (const int32_t id : {3, -1, 1})
        bare.columns.emplace_back().colId = id;
    // The valid columns keep insertion order, 3 then 1, and are not sorted by id.
    EXPECT_EQ(written(bare), R"(<autoFilter ref="B2:C9"><filterColumn colId="3"></filterColumn>)"
                             R"(<filterColumn colId="1"></filterColumn></autoFilter>)");

    mta::auto_filter_t icons = column_filter();
    icons.columns[0].iconFilter = std::make_unique<mta::icon_filter_t>();
    icons.columns[0].iconFilter->iconId = 2;
    // An icon filter with a default set writes it as 3Arrows, and `iconId` 2 is written as given.
    EXPECT_EQ(written(icons), opened + R"(<iconFilter iconSet="3Arrows" iconId="2"/>)" + closed);
    icons.columns[0].iconFilter->iconSet = 16;
    icons.columns[0].iconFilter->iconId = -1;
    // A negative `iconId` drops the attribute altogether, and set 16 is written by its name,
    // 5Rating.
    EXPECT_EQ(written(icons), opened + R"(<iconFilter iconSet="5Rating"/>)" + closed);

    mta::auto_filter_t custom = column_filter();
    custom.columns[0].customFilters = std::make_unique<mta::custom_filters_t>();
    custom.columns[0].customFilters->filters.push_back({5, "10"});
    custom.columns[0].customFilters->filters.push_back({0, "a&b"});
    // Two custom filters default to being or-joined, written as and="false". Operators 5 and 0 are
    // written by name, and the values are XML-escaped.
    EXPECT_EQ(written(custom), opened + R"(<customFilters and="false"><customFilter operator="greaterThanOrEqual" val="10"/>)"
                                      R"(<customFilter operator="equal" val="a&amp;b"/></customFilters>)" + closed);

    mta::auto_filter_t top = column_filter();
    top.columns[0].top10 = std::make_unique<mta::top10_t>();
    top.columns[0].top10->val = 10;
    top.columns[0].top10->filterVal = 2.5;
    // `top10` numbers are printed with six decimals, and `top` and `percent` are left out while at
    // their defaults.
    EXPECT_EQ(written(top), opened + R"(<top10 val="10.000000" filterVal="2.500000"/>)" + closed);
    // A bottom filter says so: top is true when left out.
    top.columns[0].top10->top = false;
    top.columns[0].top10->percent = true;
    // Once set, `top` and `percent` are written as 0 or 1, ahead of `val` and `filterVal`.
    EXPECT_EQ(written(top), opened + R"(<top10 top="0" percent="1" val="10.000000" filterVal="2.500000"/>)" + closed);

    mta::auto_filter_t dynamic = column_filter();
    dynamic.columns[0].dynamicFilter = std::make_unique<mta::dynamic_filter_t>();
    // With every field at its default the dynamic filter is an empty element.
    EXPECT_EQ(written(dynamic), opened + "<dynamicFilter/>" + closed);
    dynamic.columns[0].dynamicFilter->type = 2;
    dynamic.columns[0].dynamicFilter->val = 4.5;
    // Type 2 is written by name as aboveAverage, and `val` gets six decimals.
    EXPECT_EQ(written(dynamic), opened + R"(<dynamicFilter type="aboveAverage" val="4.500000"/>)" + closed);

    mta::auto_filter_t values = column_filter();
    values.columns[0].filters = std::make_unique<mta::filters_t>();
    mta::date_group_item_t month;
    month.dateTimeGrouping = 4;
    month.year = 2024;
    month.month = 5;
    values.columns[0].filters->dateGroupItems.push_back(month);
    // A month grouping writes year and month and leaves out the finer fields it does not use.
    EXPECT_EQ(written(values), opened + R"(<filters><dateGroupItem year="2024" month="5" dateTimeGrouping="month"/>)"
                                      R"(</filters>)" + closed);
    mta::date_group_item_t midnight;
    midnight.dateTimeGrouping = 2;
    midnight.year = 2024;
    midnight.month = 1;
    midnight.day = 2;
    midnight.hour = 0;
    values.columns[0].filters->dateGroupItems.assign({midnight});
    // An hour of 0 is still written, so a zero hour is not treated as absent.
    EXPECT_EQ(written(values), opened + R"(<filters><dateGroupItem year="2024" month="1" day="2" hour="0")"
                                        R"( dateTimeGrouping="hour"/></filters>)" + closed);
    values.columns[0].filters->dateGroupItems.assign({month});
    values.columns[0].filters->values = {"x", "&"};
    values.columns[0].filters->blank = true;
    values.columns[0].filters->calendarType = 9;
    // `blank` and `calendarType` come first, then plain filter values, then date groups, whatever
    // order they were set in.
    EXPECT_EQ(written(values), opened + R"(<filters blank="true" calendarType="japan"><filter val="x"/><filter val="&amp;"/>)"
                                      R"(<dateGroupItem year="2024" month="5" dateTimeGrouping="month"/></filters>)" +
                                   closed);
}

TEST(AutoFilterWriter, DifferentialFormatIdsNameWrittenFormats)
{
    mta::auto_filter_t colour = column_filter();
    colour.columns[0].colorFilter = std::make_unique<mta::color_filter_t>();
    colour.columns[0].colorFilter->dxfId = 0;
    // `cellColor` defaults to true and is written as 1 even when nothing but the id was set.
    EXPECT_EQ(written(colour), opened + R"(<colorFilter dxfId="0" cellColor="1"/>)" + closed);
    colour.columns[0].colorFilter->cellColor = false;
    colour.columns[0].colorFilter->dxfId = 3;
    EXPECT_EQ(written(colour), opened + R"(<colorFilter dxfId="3" cellColor="0"/>)" + closed);
    // Past the written dxfs, or never given: left out rather than dangling.
    EXPECT_EQ(written(colour, 3), opened + R"(<colorFilter cellColor="0"/>)" + closed);
    colour.columns[0].colorFilter->dxfId = -1;
    EXPECT_EQ(written(colour), opened + R"(<colorFilter cellColor="0"/>)" + closed);

    mta::auto_filter_t sorted = column_filter();
    sorted.sortState = std::make_unique<mta::sort_state_t>();
    sorted.sortState->ref = range_of("A2:D20");
    mta::sort_condition_t& condition = sorted.sortState->conditions.emplace_back();
    condition.ref = range_of("B2:B20");
    condition.dxfId = 0;
    condition.iconId = 0;
    condition.iconSet = 3;
    // With `sortBy` at its default, the condition writes only its `ref`. The `dxfId`, `iconId` and
    // `iconSet` set above do not appear.
    EXPECT_EQ(written(sorted), opened + R"(</filterColumn><sortState ref="A2:D20"><sortCondition ref="B2:B20"/>)"
                                      R"(</sortState></autoFilter>)");

    mta::sort_state_t& state = *sorted.sortState;
    state.sortMethod = 1;
    state.columnSort = true;
    state.caseSensitive = true;
    condition.descending = true;
    condition.sortBy = 3;
    condition.dxfId = 2;
    condition.iconId = 1;
    condition.customList = "a,b";
    // `sortMethod` 1 and `sortBy` 3 are written by name. The state's own attributes precede its
    // `ref`, and the condition's `ref` sits between the icon fields and `customList`.
    EXPECT_EQ(written(sorted), opened + R"(</filterColumn><sortState sortMethod="pinYin" columnSort="1")"
                                      R"( caseSensitive="1" ref="A2:D20"><sortCondition descending="1" sortBy="icon")"
                                      R"( dxfId="2" iconId="1" iconSet="3Signs" ref="B2:B20" customList="a,b"/>)"
                                      R"(</sortState></autoFilter>)");
    // With only two dxfs written, `dxfId` 2 is out of range and is dropped from the sort condition
    // as well.
    EXPECT_EQ(written(sorted, 2).find("dxfId"), std::string::npos);
}

TEST(AutoFilterWriter, WorksheetFilterStandsAfterProtectedRanges)
{
    scratch_dir dir;
    book doc;
    // The filter is copied from `column_filter` into a heap object, because the worktable takes it
    // as a pointer it then owns.
    auto filter = std::make_unique<mta::auto_filter_t>(column_filter());
    filter->columns[0].colorFilter = std::make_unique<mta::color_filter_t>();
    filter->columns[0].colorFilter->dxfId = 0;
    doc.table().data().autoFilter = std::move(filter);
    // A new workbook writes no dxfs: the colour filter's id would dangle.
    EXPECT_EQ(saved_package(doc.save_to(dir)).sheet_body(),
              "<sheetData></sheetData>" + opened + R"(<colorFilter cellColor="1"/>)" + closed);
}

TEST(AutoFilterWriter, OpenpyxlFilterAndHeadersSurviveReadingAndSaving)
{
    // The worktable reader does not route a sheet's elements yet: the shared readers it will
    // use fill the records from the file's worksheet XML, and the save writes them back.
    const std::string source = readers_test::entry_of("openpyxl_filter.xlsx", "xl/worksheets/sheet1.xml");
    book doc;
    xq::shared_xml_assignment reader;
    // Each node goes first to the auto-filter reader. Only when that reader answers `leave` is the
    // node offered to the header/footer reader, so one pass fills both records.
    readers_test::parse(source, [&](const readers_test::xml_node_t* node) {
        const auto status = reader.assignment_autoFilter(node, doc.table().data().autoFilter);
        if (status != readers_test::leave)
            return status;
        return reader.assignment_headerFooter(node, doc.sheet().data().header_and_footer);
    });
    // Stops if the file yielded no `autoFilter`, since the comparisons below would then say
    // nothing.
    ASSERT_NE(doc.table().data().autoFilter, nullptr);
    scratch_dir dir;
    const std::string saved = saved_package(doc.save_to(dir)).text("xl/worksheets/sheet1.xml");
    // Only the element itself is compared, so the rest of the saved sheet may differ without
    // failing the test.
    EXPECT_EQ(element_of(saved, "<autoFilter", "</autoFilter>"),
              R"(<autoFilter ref="A1:C5"><filterColumn colId="2"><filters><filter val="x"/><filter val="z"/></filters></filterColumn>)"
              R"(<sortState ref="B2:B5"><sortCondition descending="1" ref="B2:B5"/></sortState></autoFilter>)");
    // The ampersands of the header codes are escaped as &amp; on output.
    EXPECT_EQ(element_of(saved, "<headerFooter", "</headerFooter>"),
              R"(<headerFooter differentOddEven="1"><oddHeader>&amp;CReport</oddHeader>)"
              R"(<evenHeader>&amp;CEven</evenHeader></headerFooter>)");
}
