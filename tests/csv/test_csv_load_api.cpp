/*
 * Tests of loading a CSV through the C functions. They cover the header rule without a policy, a
 * field past the last column, refusals made before any file is opened, what a failed load leaves
 * of the policy, and that releasing a document frees the policy it was loaded with.
 */
#include <gtest/gtest.h>

#include <string>

#include "csv_support.h"
#include "tests/support/last_message.h"

using csv_test::data_path;
using csv_test::loaded_csv;
using xq::mta::cell_value_type;

TEST(CsvLoadApi, NoPolicyDropsTheHeaderAndTypesNoText)
{
    csv_test::scratch_dir dir;
    csv_test::write_file(dir.path / "a.csv", "h1,h2\n\"1,234.5\",2.5\n");
    // With a null policy the header line h1,h2 is not kept. Row 1 holds the data line: the quoted
    // "1,234.5" stays text, 2.5 becomes a number, and the last data row is 1.
    const loaded_csv csv(dir.path / "a.csv", nullptr);
    ASSERT_NE(csv.doc(), nullptr);
    EXPECT_EQ(csv.cell(1, 1).get_text(), "1,234.5");
    EXPECT_EQ(csv.cell(1, 2).value_type(), cell_value_type::number);
    EXPECT_EQ(csv.table().last_data_row(0, 0), 1);
}

TEST(CsvLoadApi, FieldBeyondTheLastColumnIsRefusedAndTheLoadGoesOn)
{
    csv_test::scratch_dir dir;
    // 16384 commas put "word" in column 16385. That field is refused with a message, and the next
    // line still loads as row 2.
    std::string record(16384, ',');
    record += "word\nnext";
    csv_test::write_file(dir.path / "wide.csv", record);
    const loaded_csv csv(dir.path / "wide.csv", create_csv_policy());
    ASSERT_NE(csv.doc(), nullptr);
    EXPECT_EQ(last_message(), "Cell coordinate out of range.");
    EXPECT_EQ(csv.cell(2, 1).get_text(), "next");
}

TEST(CsvLoadApi, RefusalsBeforeTheFileIsOpened)
{
    xq_csv_policy* policy = create_csv_policy();
    set_thousand_separator(policy, '.');
    set_decimal_symbol(policy, '.');
    // The file does not exist: the separators are refused before it is looked for.
    EXPECT_EQ(load_csv("/nonexistent/x.csv", policy), nullptr);
    EXPECT_EQ(last_message(), "The decimal point and the thousands separator cannot use the same character.");
    EXPECT_EQ(load_csv("", nullptr), nullptr);
    EXPECT_EQ(last_message(), "The file name can not be empty.");
}

TEST(CsvLoadApi, MissingFileKeepsThePolicyUsable)
{
    xq_csv_policy* policy = create_csv_policy();
    // The failed load must leave the policy usable, because it is passed again below. There,
    // column 2 stays empty while c keeps column 3.
    ignore_column(policy, 2);
    EXPECT_EQ(load_csv("/nonexistent/missing.csv", policy), nullptr);
    EXPECT_NE(last_message().find("/nonexistent/missing.csv"), std::string::npos) << last_message();

    csv_test::scratch_dir dir;
    csv_test::write_file(dir.path / "cols.csv", "a,b,c\n");
    const loaded_csv csv(dir.path / "cols.csv", policy);
    ASSERT_NE(csv.doc(), nullptr);
    EXPECT_EQ(csv.cell(1, 1).get_text(), "a");
    EXPECT_EQ(csv.cell(1, 2).value_type(), cell_value_type::none);
    EXPECT_EQ(csv.cell(1, 3).get_text(), "c");
}

TEST(CsvLoadApi, UnreadablePathFailsCleanly)
{
    csv_test::scratch_dir dir;
    // A folder is given as the file to load.
    EXPECT_EQ(load_csv(dir.path.c_str(), create_csv_policy()), nullptr);
    EXPECT_NE(last_message().find(dir.path.string()), std::string::npos) << last_message();
}

// LeakSanitizer reports the policy if releasing the document does not free it.
TEST(CsvLoadApi, ReleasingTheDocumentFreesItsPolicy)
{
    xq_document* doc = load_csv(data_path("ragged-rows.csv").c_str(), create_csv_policy());
    ASSERT_NE(doc, nullptr);
    doc_release(doc);
}
