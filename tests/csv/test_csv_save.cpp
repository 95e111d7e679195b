/*
 * Tests of saving a document's first table as CSV. Each save writes bom first, then every row from
 * the first to the last holding values. Every record has as many fields as the span of used
 * columns, and records are joined by newlines with none after the last. empty_sheet gives each
 * test a blank table to fill through the table model, and save() returns the file or the failure
 * message.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/include/datetime/datetime_base.h"
#include "csv_support.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/column.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/style/style_manager.h"
#include "tests/support/last_message.h"

using csv_test::data_path;
using csv_test::loaded_csv;
using csv_test::read_file;

namespace {

const std::string bom = "\xEF\xBB\xBF";

// A one-sheet document with an empty table, from an empty CSV file.
struct empty_sheet {
    csv_test::scratch_dir dir;
    std::unique_ptr<loaded_csv> csv;

    empty_sheet()
    {
        csv_test::write_file(dir.path / "empty.csv", "");
        csv = std::make_unique<loaded_csv>(dir.path / "empty.csv", create_csv_policy());
    }
    xq::mta::Table& table() const { return csv->table(); }

    // The file written, or a note of the failure.
    std::string save(const std::string& name = "out.csv") const
    {
        const auto path = dir.path / name;
        if (!doc_save_to_csv(csv->doc(), path.c_str()))
            return "failed: " + last_message();
        return read_file(path);
    }

    // The serial keeps its storage: a double, or an integer as a loaded whole day is held.
    template <typename Serial>
    void set_date(int32_t row, int32_t col, Serial serial, int32_t format = 14) const
    {
        // The serial keeps its own type, and the number format id then decides whether the save
        // writes a date. In the tests below, 14 and 22 give dates, while 0 and 3 give the plain
        // number.
        table().set_value(row, col, serial, false);
        xq::mta::style_settings_t settings;
        settings.set_numfmt_id(format);
        table().set_cell_style(row, col, settings);
    }
};

double serial_of(int year, int month, int day, int hour, int minute, double second)
{
    return xq::datetime_base_t<1900, true>::from_civil(year, month, day, hour, minute, second)->to_serial();
}

} // namespace

TEST(CsvSave, LayoutOfRecordsAndFields)
{
    const empty_sheet sheet;
    EXPECT_EQ(sheet.save(), bom);
    sheet.table().set_string(1, 1, "a", false);
    // Columns 1 to 3 are used, so row 1 is a, an empty field, then 3.
    sheet.table().set_value(1, 3, int32_t{3}, false);
    EXPECT_EQ(sheet.save(), bom + "a,,3");
    // Row 2 has no values but is written as two commas to keep three fields. The field holding a
    // comma and quotes is quoted, with each quote doubled.
    sheet.table().set_string(3, 1, "p,\"q\"", false);
    EXPECT_EQ(sheet.save(), bom + "a,,3\n,,\n\"p,\"\"q\"\"\",,");
}

TEST(CsvSave, StartsAtTheFirstRowAndColumnHoldingValues)
{
    const empty_sheet sheet;
    // The output starts at row 2 and column 2 and ends at column 4, so each record has three
    // fields. Fields holding LF or a lone CR are quoted, with the break kept inside.
    sheet.table().set_string(2, 2, "x", false);
    sheet.table().set_string(3, 4, "line\nbreak", false);
    sheet.table().set_string(4, 3, "cr\r", false);
    EXPECT_EQ(sheet.save(), bom + "x,,\n,,\"line\nbreak\"\n,\"cr\r\",");
}

TEST(CsvSave, ValueTexts)
{
    const empty_sheet sheet;
    xq::mta::Table& table = sheet.table();
    table.set_value(1, 1, 0.1, false);
    // 1/3 is written with 15 significant digits, and 1e20 in exponent form.
    table.set_value(2, 1, 1.0 / 3, false);
    table.set_value(3, 1, 1e20, false);
    // cells() takes a zero-based index, so 3, 4 and 5 are rows 4 to 6.
    table.create_column_if_not_exists(1).cells().set(3, true);
    table.create_column_if_not_exists(1).cells().set(4, false);
    table.create_column_if_not_exists(1).cells().set(5, xq::mta::error_value_enum::na);
    table.set_value(7, 1, int64_t{-3000000000}, false);
    // A whole serial gives the date alone and a half day adds 12:00:00. Seconds show a fraction
    // only when they have one, as in 10:31:17.25.
    sheet.set_date(8, 1, 45306);
    sheet.set_date(9, 1, 45306.5);
    sheet.set_date(10, 1, serial_of(2024, 1, 15, 10, 31, 0));
    sheet.set_date(11, 1, serial_of(2024, 1, 15, 10, 31, 17.25));
    // 2958465 gives 9999-12-31, and serials 60 and 61 give 1900-02-29 and 1900-03-01.
    sheet.set_date(12, 1, 2958465);
    sheet.set_date(13, 1, 60);
    sheet.set_date(14, 1, 61);
    table.set_datetime(15, 1, *xq::datetime_base_t<1900, true>::from_civil(2024, 1, 31, 13, 45, 0.123), false);
    const std::string expected = bom
        + "0.1\n0.333333333333333\n1e+20\ntrue\nfalse\n#N/A\n-3000000000\n2024-01-15\n2024-01-15 12:00:00\n"
          "2024-01-15 10:31:00\n2024-01-15 10:31:17.25\n9999-12-31\n1900-02-29\n1900-03-01\n"
          "2024-01-31 13:45:00.123";
    EXPECT_EQ(sheet.save(), expected);
}

// Whole numbers among fractions share the fractions' storage; their text stays whole.
TEST(CsvSave, MixedWholeAndFractionalNumbers)
{
    const empty_sheet sheet;
    xq::mta::Table& table = sheet.table();
    table.set_value(1, 1, 12.5, false);
    // 30 is written without a decimal point, and -2147483648 keeps all its digits.
    table.set_value(2, 1, int32_t{30}, false);
    table.set_value(3, 1, 7.25, false);
    table.set_value(4, 1, int32_t{-2147483648}, false);
    sheet.set_date(5, 1, int32_t{45306});
    EXPECT_EQ(sheet.save(), bom + "12.5\n30\n7.25\n-2147483648\n2024-01-15");
}

TEST(CsvSave, DateFormatMakesADateWhateverTheStorage)
{
    const empty_sheet sheet;
    sheet.set_date(1, 1, int32_t{45306});
    sheet.set_date(2, 1, int64_t{45306});
    // The same serial under format 22 is still a date; under format 0 it is written as the number.
    sheet.set_date(3, 1, int32_t{45306}, 22);
    sheet.set_date(4, 1, int32_t{45306}, 0);
    sheet.set_date(5, 1, int64_t{-3}, 3);
    EXPECT_EQ(sheet.save(), bom + "2024-01-15\n2024-01-15\n2024-01-15\n45306\n-3");
}

TEST(CsvSave, FormulaWritesItsCachedResult)
{
    const empty_sheet sheet;
    xq::mta::Table& table = sheet.table();
    auto& context = table.get_formula_model_()->context();
    auto* cached = new xq::mta::formula::formula_cell(context, xq::coord_t(1, 1), "1+3");
    cached->set_formula_value(std::optional<xq::mta::cell_value_t>(4.0));
    table.create_column_if_not_exists(1).cells().set(0, cached);
    auto* text = new xq::mta::formula::formula_cell(context, xq::coord_t(1, 2), "\"a,b\"");
    // A text result holding a comma is quoted like any text field.
    text->set_formula_value(std::optional<xq::mta::formula::formula_result_t>(std::string("a,b")));
    table.create_column_if_not_exists(2).cells().set(0, text);
    // This formula has no cached value, so its field is left empty.
    auto* pending = new xq::mta::formula::formula_cell(context, xq::coord_t(1, 3), "A1");
    table.create_column_if_not_exists(3).cells().set(0, pending);
    table.set_string(1, 4, "end", false);
    EXPECT_EQ(sheet.save(), bom + "4,\"a,b\",,end");
}

TEST(CsvSave, OpenFailures)
{
    const empty_sheet sheet;
    sheet.table().set_string(1, 1, "a", false);
    EXPECT_EQ(sheet.save("missing/out.csv"), "failed: Failed to open file.");
    // A folder in the target's place is never renamed over.
    std::filesystem::create_directory(sheet.dir.path / "folder");
    EXPECT_EQ(sheet.save("folder"), "failed: Failed to open file.");
    EXPECT_TRUE(std::filesystem::is_directory(sheet.dir.path / "folder"));
    // No temporary file is left behind.
    EXPECT_EQ(csv_test::entry_count(sheet.dir.path), 2u);
}

// The write fails in a child process whose file size limit is a few bytes.
TEST(CsvSave, WriteFailureLeavesTheTargetAsItWas)
{
    const empty_sheet sheet;
    sheet.table().set_string(1, 1, std::string(1000, 'x'), false);
    const auto target = sheet.dir.path / "kept.csv";
    csv_test::write_file(target, "old contents");
    // The size limit is set in a forked child so it never applies to the test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes is far less than the 1000-character field, so the write fails partway.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = doc_save_to_csv(sheet.csv->doc(), target.c_str());
        // _exit leaves without running exit handlers or test teardown in the child. Status 0 means
        // the save failed with the expected message.
        _exit(!saved && last_message() == "Failed to write file." ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The only entries are empty.csv and kept.csv.
    EXPECT_EQ(read_file(target), "old contents");
    EXPECT_EQ(csv_test::entry_count(sheet.dir.path), 2u);
}

TEST(CsvSave, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    const empty_sheet sheet;
    sheet.table().set_string(1, 1, "new", false);
    const auto target = sheet.dir.path / "out.csv";
    csv_test::write_file(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(sheet.save(), bom + "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(CsvSave, DefaultFileNameStaysInTheWorkingFolder)
{
    const empty_sheet sheet;
    sheet.table().set_string(1, 1, "v", false);
    const auto work = sheet.dir.path / "work";
    std::filesystem::create_directory(work);
    std::filesystem::current_path(work);
    // An empty name saves under the table name, Sheet1, with .csv added.
    ASSERT_TRUE(doc_save_to_csv(sheet.csv->doc(), ""));
    std::string written;
    for (const auto& entry : std::filesystem::directory_iterator(work))
        written += entry.path().filename().string() + ";";
    EXPECT_EQ(written, "Sheet1.csv;");
    EXPECT_EQ(read_file(work / "Sheet1.csv"), bom + "v");
    // In these pairs, slashes and backslashes become underscores, and a name of just two dots gets
    // a leading underscore. A null name is handled like the empty one.
    for (const auto& [name, file] : {std::pair{"../x", ".._x.csv"}, {"a/b", "a_b.csv"}, {"..", "_...csv"},
                                     {"c\\d", "c_d.csv"}}) {
        sheet.table().set_name(name);
        ASSERT_TRUE(doc_save_to_csv(sheet.csv->doc(), nullptr)) << name;
        EXPECT_TRUE(std::filesystem::exists(work / file)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(sheet.dir.path / "x.csv"));
}

// Every fixture saved and loaded again gives the same values.
TEST(CsvSave, FixturesRoundTrip)
{
    csv_test::scratch_dir dir;
    for (const char* name : {"rfc4180-crlf.csv", "utf8-bom.csv", "quote-oddities.csv", "ragged-rows.csv",
                             "dates.csv", "numbers-formats.csv", "unterminated-quote.csv",
                             "semicolon-decimal-comma.csv"}) {
        SCOPED_TRACE(name);
        const loaded_csv first(data_path(name), create_csv_policy());
        const auto saved = dir.path / name;
        ASSERT_TRUE(doc_save_to_csv(first.doc(), saved.c_str()));
        const loaded_csv second(saved, create_csv_policy());
        ASSERT_NE(second.doc(), nullptr);
        const int32_t rows = first.table().last_data_row(0, 0);
        const int32_t cols = first.table().last_data_col(0, 0);
        EXPECT_EQ(second.table().last_data_row(0, 0), rows);
        for (int32_t r = 1; r <= rows; ++r)
            for (int32_t c = 1; c <= cols; ++c) {
                const auto before = first.cell(r, c);
                const auto after = second.cell(r, c);
                // 1e3 comes back as the integer 1000: the number is what must survive.
                double number_before = 0;
                double number_after = 0;
                // Numeric cells are compared by value, since their storage may differ; other cells
                // must match in type and value.
                if (before.get_num_value(&number_before)) {
                    ASSERT_TRUE(after.get_num_value(&number_after)) << r << "," << c;
                    EXPECT_DOUBLE_EQ(number_before, number_after) << r << "," << c;
                    continue;
                }
                EXPECT_EQ(before.value_type(), after.value_type()) << r << "," << c;
                EXPECT_EQ(before.value(), after.value()) << r << "," << c;
            }
    }
}

// Dates over the file format's whole range, as ISO texts and in a policy's format, load as
// date-times and are written back as they were read; so is a formula's cached date-time.
TEST(CsvSave, DatesOverTheWholeRangeRoundTrip)
{
    const struct {
        const char* iso;
        const char* dotted;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {"1900-01-01", "01.01.1900 00:00:00", 1900, 1, 1, 0, 0, 0},
        {"1900-02-28 23:59:59", "28.02.1900 23:59:59", 1900, 2, 28, 23, 59, 59},
        {"1900-03-01", "01.03.1900 00:00:00", 1900, 3, 1, 0, 0, 0},
        {"1969-12-31 06:30:00", "31.12.1969 06:30:00", 1969, 12, 31, 6, 30, 0},
        {"2262-04-12", "12.04.2262 00:00:00", 2262, 4, 12, 0, 0, 0},
        {"9999-12-31 23:59:59", "31.12.9999 23:59:59", 9999, 12, 31, 23, 59, 59},
    };
    const csv_test::scratch_dir dir;
    std::string iso;
    std::string dotted;
    for (const auto& c : cases) {
        iso += std::string(c.iso) + "\n";
        dotted += std::string(c.dotted) + "\n";
    }
    csv_test::write_file(dir.path / "iso.csv", iso);
    csv_test::write_file(dir.path / "dotted.csv", dotted);
    xq_csv_policy* policy = create_csv_policy();
    set_datetime_format(policy, "%d.%m.%Y %H:%M:%S");
    const loaded_csv from_iso(dir.path / "iso.csv", create_csv_policy());
    const loaded_csv from_dotted(dir.path / "dotted.csv", policy);
    for (const loaded_csv* csv : {&from_iso, &from_dotted}) {
        xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(csv->doc()), 0);
        for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row) {
            const auto& c = cases[row - 1];
            EXPECT_EQ(ws_cell_type(sheet, row, 1), 4) << c.iso;
            EXPECT_DOUBLE_EQ(ws_get_datetime(sheet, row, 1),
                             encode_datetime(c.year, c.month, c.day, c.hour, c.minute, c.second, 0))
                << c.iso;
        }
        ASSERT_TRUE(doc_save_to_csv(csv->doc(), (dir.path / "out.csv").c_str())) << last_message();
        // The dotted file also comes back in ISO form. The saved text ends without a newline, so
        // the last one is cut from iso.
        EXPECT_EQ(read_file(dir.path / "out.csv"), bom + iso.substr(0, iso.size() - 1));
    }

    xq_worksheet* sheet = wb_get_sheet(doc_get_workbook(from_iso.doc()), 0);
    ASSERT_EQ(ws_set_formula(sheet, 1, 1, "1+1"), 1);
    ASSERT_EQ(ws_set_formula_datetime(sheet, 1, 1, encode_datetime(9999, 12, 31, 12, 0, 0, 0)), 1);
    ASSERT_TRUE(doc_save_to_csv(from_iso.doc(), (dir.path / "formula.csv").c_str())) << last_message();
    // Only bom and 20 characters are compared: the 19 of the date-time plus the newline that ends
    // row 1.
    EXPECT_EQ(read_file(dir.path / "formula.csv").substr(0, bom.size() + 20), bom + "9999-12-31 12:00:00\n");
}
