/*
 * Checks the shared reader of a worksheet's autoFilter, which is fed every node of a parsed sheet
 * in order through filter_reading; that struct keeps the record being built and every status
 * returned. Opening an autoFilter starts a new record, and filterColumn, filters, customFilters
 * and sortState then fill the latest one. Elements that arrive without their enclosing record are
 * left alone. Enumerated attributes become numbers, missing ones take defaults, and a value that
 * does not convert is dropped with a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "readers_support.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace {

using namespace readers_test;
using xq::mta::auto_filter_t;

// Reads a worksheet's auto filter as the worktable reader hands it on: every node of the part.
struct filter_reading {
    // One reader for the whole parse; filter holds the record it fills and stays null until an
    // autoFilter is read.
    xq::shared_xml_assignment reader;
    std::unique_ptr<auto_filter_t> filter;
    // Every status the reader returned, in node order, so a test can require that all were leave.
    std::vector<status_t> statuses;

    SXML_NODE_HANDLER handler()
    {
        return [this](const xml_node_t* n) {
            // The reader gets the node and the record slot; it may create, replace or fill the
            // record behind filter.
            statuses.push_back(reader.assignment_autoFilter(n, filter));
            return statuses.back();
        };
    }
    void read(const std::string& body) { parse(sheet(body), handler()); }
    // Runs the same parse and returns the failure or warning text for outcome to compare.
    std::string failure_of(const std::string& body) { return readers_test::failure(sheet(body), handler()); }
};

TEST(AutoFilterReader, EveryColumnAndConditionIsKeptAndSurvivesItsClosingTags)
{
    filter_reading r;
    r.read("<autoFilter ref=\"A1:D20\">"
           "<filterColumn colId=\"0\"><filters><filter val=\"a\"/></filters></filterColumn>"
           "<filterColumn colId=\"2\" hiddenButton=\"1\">"
           "<filters blank=\"1\" calendarType=\"japan\"><filter val=\"x\"/><filter val=\"\"/><filter val=\"y\"/>"
           "<filter/><filter val=\"z\"/>"
           "<dateGroupItem year=\"2024\" month=\"5\" dateTimeGrouping=\"month\"/></filters>"
           "<customFilters and=\"1\"><customFilter val=\"10\"/><customFilter operator=\"greaterThan\" val=\"\"/>"
           "</customFilters>"
           "</filterColumn>"
           "<sortState ref=\"A2:D20\" caseSensitive=\"1\" sortMethod=\"stroke\">"
           "<sortCondition descending=\"1\" ref=\"B2:B20\" sortBy=\"fontColor\" dxfId=\"4\"/>"
           "<sortCondition ref=\"D2:D20\"/></sortState>"
           "</autoFilter>");
    // The autoFilter element created the record.
    ASSERT_NE(r.filter, nullptr);
    const auto_filter_t& filter = *r.filter;
    // Refs print as (first row, first col, last row, last col): A1:D20 is (1,1,20,4).
    EXPECT_EQ(filter.ref.to_string(), "(1,1,20,4)");
    ASSERT_EQ(filter.columns.size(), 2u);
    const xq::mta::filter_column_t& first = filter.columns[0];
    EXPECT_EQ(first.colId, 0);
    EXPECT_FALSE(first.hiddenButton);
    ASSERT_NE(first.filters, nullptr);
    EXPECT_EQ(first.filters->values, std::vector<std::string>{"a"});
    EXPECT_EQ(first.customFilters, nullptr) << "criteria stay with their own column";

    const xq::mta::filter_column_t& f = filter.columns[1];
    EXPECT_EQ(f.colId, 2);
    EXPECT_TRUE(f.hiddenButton);
    // showButton is absent and defaults to true, while hiddenButton=1 is read.
    EXPECT_TRUE(f.showButton);

    ASSERT_NE(f.filters, nullptr);
    EXPECT_TRUE(f.filters->blank);
    // calendarType japan maps to 9.
    EXPECT_EQ(f.filters->calendarType, 9);
    // Filters whose val is empty or missing are dropped, so five filters give three values.
    EXPECT_EQ(f.filters->values, (std::vector<std::string>{"x", "y", "z"}));
    ASSERT_EQ(f.filters->dateGroupItems.size(), 1u);
    const xq::mta::date_group_item_t& item = f.filters->dateGroupItems[0];
    // dateTimeGrouping month maps to 4; day, hour, minute and second are absent and hold 65535.
    EXPECT_EQ(item.dateTimeGrouping, 4);
    EXPECT_EQ(item.year, 2024);
    EXPECT_EQ(item.month, 5);
    for (std::uint16_t absent : {item.day, item.hour, item.minute, item.second})
        EXPECT_EQ(absent, 65535);

    ASSERT_NE(f.customFilters, nullptr);
    EXPECT_TRUE(f.customFilters->and_);
    ASSERT_EQ(f.customFilters->filters.size(), 2u);
    // A customFilter without an operator gets 0 and greaterThan maps to 4; its empty val is kept,
    // unlike an empty filter val.
    EXPECT_EQ(f.customFilters->filters[0].operator_, 0);
    EXPECT_EQ(f.customFilters->filters[0].val, "10");
    EXPECT_EQ(f.customFilters->filters[1].operator_, 4);
    EXPECT_EQ(f.customFilters->filters[1].val, "");
    EXPECT_EQ(f.colorFilter, nullptr);
    EXPECT_EQ(f.top10, nullptr);

    ASSERT_NE(filter.sortState, nullptr);
    const xq::mta::sort_state_t& state = *filter.sortState;
    EXPECT_TRUE(state.caseSensitive);
    // sortMethod stroke maps to 2, and A2:D20 gives (2,1,20,4).
    EXPECT_EQ(state.sortMethod, 2);
    EXPECT_EQ(state.ref.to_string(), "(2,1,20,4)");
    ASSERT_EQ(state.conditions.size(), 2u);
    EXPECT_TRUE(state.conditions[0].descending);
    // sortBy fontColor maps to 2, iconId defaults to -1, and B2:B20 gives (2,2,20,2).
    EXPECT_EQ(state.conditions[0].sortBy, 2);
    EXPECT_EQ(state.conditions[0].dxfId, 4);
    EXPECT_EQ(state.conditions[0].iconId, -1);
    EXPECT_EQ(state.conditions[0].ref.to_string(), "(2,2,20,2)");
    // The second condition has no descending and defaults to false; D2:D20 gives (2,4,20,4).
    EXPECT_FALSE(state.conditions[1].descending);
    EXPECT_EQ(state.conditions[1].ref.to_string(), "(2,4,20,4)");
}

TEST(AutoFilterReader, EachFilterKindReplacesItsSubRecord)
{
    filter_reading r;
    // Two colorFilters: the second replaces the first whole, so its dxfId 3 stands and the first's
    // cellColor=0 is lost.
    r.read("<autoFilter><filterColumn colId=\"1\" showButton=\"0\">"
           "<colorFilter dxfId=\"2\" cellColor=\"0\"/><colorFilter dxfId=\"3\"/>"
           "<dynamicFilter type=\"aboveAverage\" val=\"1.5\" maxValIso=\"2\"/>"
           "<iconFilter iconSet=\"3Flags\" iconId=\"1\"/>"
           "<top10 percent=\"1\" val=\"10\" filterVal=\" 7.5 \"/>"
           "</filterColumn></autoFilter>");
    ASSERT_NE(r.filter, nullptr);
    ASSERT_EQ(r.filter->columns.size(), 1u);
    const xq::mta::filter_column_t& f = r.filter->columns[0];
    EXPECT_FALSE(f.showButton);
    ASSERT_NE(f.colorFilter, nullptr);
    EXPECT_EQ(f.colorFilter->dxfId, 3);
    EXPECT_TRUE(f.colorFilter->cellColor) << "a colour filter without cellColor filters on the cell colour";
    ASSERT_NE(f.dynamicFilter, nullptr);
    // dynamicFilter type aboveAverage maps to 2, and val and maxValIso are read as numbers.
    EXPECT_EQ(f.dynamicFilter->type, 2);
    EXPECT_EQ(f.dynamicFilter->val, 1.5);
    EXPECT_EQ(f.dynamicFilter->maxValIso, 2);
    ASSERT_NE(f.iconFilter, nullptr);
    // iconSet 3Flags maps to 2.
    EXPECT_EQ(f.iconFilter->iconSet, 2);
    EXPECT_EQ(f.iconFilter->iconId, 1);
    ASSERT_NE(f.top10, nullptr);
    EXPECT_TRUE(f.top10->top) << "top10 without top keeps the top items";
    EXPECT_TRUE(f.top10->percent);
    EXPECT_EQ(f.top10->val, 10);
    // filterVal ' 7.5 ' reads as 7.5 despite its spaces.
    EXPECT_EQ(f.top10->filterVal, 7.5);
}

TEST(AutoFilterReader, ASecondAutoFilterStartsAfresh)
{
    filter_reading r;
    // The second, empty autoFilter replaces the first record whole: C1:C9 gives (1,3,9,3), and the
    // first's column and sortState are gone.
    r.read("<autoFilter ref=\"A1:B2\"><filterColumn colId=\"1\"><top10/></filterColumn>"
           "<sortState ref=\"A1:B2\"/></autoFilter><autoFilter ref=\"C1:C9\"/>");
    ASSERT_NE(r.filter, nullptr);
    EXPECT_EQ(r.filter->ref.to_string(), "(1,3,9,3)");
    EXPECT_TRUE(r.filter->columns.empty());
    EXPECT_EQ(r.filter->sortState, nullptr);
}

TEST(AutoFilterReader, PrefixedVocabularyReads)
{
    filter_reading r;
    // The main namespace bound to the prefix x instead of the default; its elements are still
    // recognised.
    parse(std::string("<x:worksheet xmlns:x=\"") + main_ns +
              "\"><x:autoFilter ref=\"A1:A3\"><x:filterColumn colId=\"0\"><x:filters><x:filter val=\"q\"/>"
              "</x:filters></x:filterColumn></x:autoFilter></x:worksheet>",
          r.handler());
    ASSERT_NE(r.filter, nullptr);
    ASSERT_EQ(r.filter->columns.size(), 1u);
    ASSERT_NE(r.filter->columns[0].filters, nullptr);
    EXPECT_EQ(r.filter->columns[0].filters->values, std::vector<std::string>{"q"});
}

TEST(AutoFilterReader, ElementsWithoutTheirRecordAreSkipped)
{
    filter_reading r;
    // Before any autoFilter there is no record to fill.
    r.read("<filterColumn colId=\"3\"><filters><filter val=\"a\"/></filters></filterColumn>"
           "<sortState><sortCondition descending=\"1\"/></sortState>");
    // No record was made, and every node, these elements included, got leave.
    EXPECT_EQ(r.filter, nullptr);
    for (status_t status : r.statuses)
        EXPECT_EQ(status, leave);

    filter_reading orphans;
    // Conditions without their container: customFilter without customFilters, and filter and
    // dateGroupItem without filters. None creates its container, but the column itself is kept.
    orphans.read("<autoFilter><filterColumn colId=\"3\">"
                 "<customFilter val=\"1\"/><filter val=\"a\"/><dateGroupItem year=\"2000\"/>"
                 "</filterColumn></autoFilter>");
    ASSERT_NE(orphans.filter, nullptr);
    ASSERT_EQ(orphans.filter->columns.size(), 1u);
    EXPECT_EQ(orphans.filter->columns[0].colId, 3);
    EXPECT_EQ(orphans.filter->columns[0].customFilters, nullptr);
    EXPECT_EQ(orphans.filter->columns[0].filters, nullptr);

    // The sortState reader alone: a sortCondition with no sortState before it is left and creates
    // no record.
    xq::shared_xml_assignment reader;
    std::unique_ptr<xq::mta::sort_state_t> state;
    parse(sheet("<sortCondition descending=\"1\"/>"), [&](const xml_node_t* n) {
        const status_t status = reader.assignment_sortState(n, state);
        EXPECT_EQ(status, leave);
        return status;
    });
    EXPECT_EQ(state, nullptr);
}

TEST(AutoFilterReader, BadValuesAreDroppedWithAWarning)
{
    // Each case puts one unconvertible attribute in a column; ignored builds the expected warning
    // from the element, attribute and value.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<customFilters><customFilter operator=\"bogus\"/></customFilters>",
         ignored("customFilter", "operator", "bogus")},
        {"<filters><dateGroupItem year=\"y\"/></filters>", ignored("dateGroupItem", "year", "y")},
        {"<dynamicFilter valIso=\"2024-01-01T00:00:00\"/>", ignored("dynamicFilter", "valIso", "2024-01-01T00:00:00")},
        {"<iconFilter iconSet=\"3arrows\"/>", ignored("iconFilter", "iconSet", "3arrows")},
        {"<colorFilter dxfId=\"x\"/>", ignored("colorFilter", "dxfId", "x")},
    };
    for (const auto& [column, message] : cases) {
        filter_reading r;
        // The whole message is compared, and the failing column is printed when it differs.
        EXPECT_EQ(outcome([&] {
                      return r.failure_of("<autoFilter><filterColumn colId=\"0\">" + column +
                                          "</filterColumn></autoFilter>");
                  }),
                  message)
            << column;
    }
    filter_reading r;
    // sortState attributes are dropped with the same kind of warning.
    EXPECT_EQ(outcome([&] { return r.failure_of("<autoFilter><sortState sortMethod=\"radix\"/></autoFilter>"); }),
              ignored("sortState", "sortMethod", "radix"));
}

} // namespace
