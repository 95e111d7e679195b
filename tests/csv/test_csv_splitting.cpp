#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/csv_scanner.h"
#include "csv/utf16_decoder.h"
#include "csv_support.h"

using csv_test::cell_text;
using csv_test::data_path;
using csv_test::loaded_csv;

namespace {

using records_t = std::vector<std::vector<std::string>>;

struct collecting_sink : xq::mta::csv::csv_sink {
    records_t records{{}};
    void field(std::string_view text) override { records.back().emplace_back(text); }
    void end_record() override { records.emplace_back(); }
};

// The records of the text fed in the given pieces.
records_t scan(const std::vector<std::string>& pieces, const xq::mta::csv::csv_format_t& format = {})
{
    collecting_sink sink;
    xq::mta::csv::csv_scanner scanner(format, sink);
    for (const std::string& piece : pieces)
        scanner.feed(piece);
    scanner.finish();
    sink.records.pop_back();
    return sink.records;
}

// The text as UTF-16 in that byte order, behind its byte-order mark. Only the BMP and pairs are
// written: the test texts hold no lone surrogate.
std::string utf16(const std::u16string& text, bool big_endian)
{
    std::string bytes;
    for (const char16_t unit : u"\uFEFF" + text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? high : low;
        bytes += big_endian ? low : high;
    }
    return bytes;
}

// Loads the fixture with the delimiter its records were split with.
void expect_fixture_splits_as_recorded(const std::string& name, char delimiter)
{
    SCOPED_TRACE(name);
    xq_csv_policy* policy = create_csv_policy();
    ASSERT_TRUE(set_delimiter(policy, delimiter));
    const loaded_csv csv(data_path(name), policy);
    ASSERT_NE(csv.doc(), nullptr) << run_msg();
    const records_t rows = csv_test::expected_rows(name + ".json");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string got = cell_text(csv.cell(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)));
            if (got != "<typed>") {
                EXPECT_EQ(got, rows[r][c]) << "row " << r + 1 << " column " << c + 1;
            }
        }
    }
    // Nothing beyond the recorded fields.
    EXPECT_EQ(csv.table().last_data_row(0, 0), static_cast<int32_t>(rows.size()));
}

} // namespace

TEST(CsvSplitting, FixturesGiveTheRecordedFields)
{
    for (const char* name : {"rfc4180-crlf.csv", "utf8-bom.csv", "quote-oddities.csv", "ragged-rows.csv",
                             "dates.csv", "numbers-formats.csv", "unterminated-quote.csv"})
        expect_fixture_splits_as_recorded(name, ',');
    expect_fixture_splits_as_recorded("semicolon-decimal-comma.csv", ';');
}

TEST(CsvSplitting, FixtureFieldsByteForByte)
{
    xq_csv_policy* policy = create_csv_policy();
    const loaded_csv rfc(data_path("rfc4180-crlf.csv"), policy);
    EXPECT_EQ(rfc.cell(3, 5).get_text(), "line one\r\nline two");
    EXPECT_EQ(rfc.cell(5, 2).get_text(), "  padded  ");
    EXPECT_EQ(rfc.cell(2, 5).get_text(), "He said \"hi\"");

    const loaded_csv bom(data_path("utf8-bom.csv"), create_csv_policy());
    EXPECT_EQ(bom.cell(1, 1).get_text(), "name");
    EXPECT_EQ(bom.cell(4, 1).get_text(), "\xF0\x9F\x98\x80");

    const loaded_csv ragged(data_path("ragged-rows.csv"), create_csv_policy());
    EXPECT_EQ(ragged.cell(4, 5).value_type(), xq::mta::cell_value_type::int32);

    const loaded_csv open_quote(data_path("unterminated-quote.csv"), create_csv_policy());
    ASSERT_NE(open_quote.doc(), nullptr);
    EXPECT_EQ(open_quote.cell(2, 2).get_text(), "never closed\n2,3\n");
}

TEST(CsvSplitting, LineEndsOfAnyKindLoadAlike)
{
    const std::string crlf = csv_test::read_file(data_path("rfc4180-crlf.csv"));
    // Only the record ends change; the break quoted inside a field stays CR LF.
    const std::string quoted_break = "\"line one\r\nline two\"";
    auto with_line_end = [&](const std::string& end, bool mixed) {
        std::string text;
        int count = 0;
        for (std::size_t at = 0; at < crlf.size(); ++at) {
            if (crlf.compare(at, quoted_break.size(), quoted_break) == 0) {
                text += quoted_break;
                at += quoted_break.size() - 1;
            } else if (crlf.compare(at, 2, "\r\n") == 0) {
                text += mixed ? (count++ % 3 == 0 ? "\n" : count % 3 == 0 ? "\r" : "\r\n") : end;
                ++at;
            } else {
                text += crlf[at];
            }
        }
        return text;
    };
    csv_test::scratch_dir dir;
    const loaded_csv reference(data_path("rfc4180-crlf.csv"), create_csv_policy());
    for (const auto& [end, mixed] : {std::pair<std::string, bool>{"\n", false}, {"\r", false}, {"", true}}) {
        const auto path = dir.path / "ends.csv";
        csv_test::write_file(path, with_line_end(end, mixed));
        const loaded_csv csv(path, create_csv_policy());
        ASSERT_NE(csv.doc(), nullptr);
        EXPECT_EQ(csv.table().last_data_row(0, 0), 5);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                EXPECT_EQ(csv.cell(r, c).value(), reference.cell(r, c).value()) << r << "," << c;
    }
}

TEST(CsvScanner, RecordRules)
{
    const struct {
        std::vector<std::string> pieces;
        records_t records;
    } cases[] = {
        // A blank line is a record without fields; the last record needs no line end.
        {{"a\n\nb"}, {{"a"}, {}, {"b"}}},
        {{"a,\r\n,"}, {{"a", ""}, {"", ""}}},
        // A byte-order mark split over pieces is still skipped; a partial one is data.
        {{"\xEF", "\xBB", "\xBF", "x"}, {{"x"}}},
        {{"\xEF\xBB", "y"}, {{"\xEF\xBBy"}}},
        {{"\"a\"\"b\",\"c"}, {{"a\"b", "c"}}},
        // A CR of a CR LF pair at the end of one piece, its LF at the start of the next.
        {{"a\r", "\nb"}, {{"a"}, {"b"}}},
        {{"\"q\"tail, \"s\" "}, {{"qtail", " \"s\" "}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan(c.pieces), c.records) << c.pieces.front();
}

TEST(CsvScanner, TrimAndUnquotedSettings)
{
    xq::mta::csv::csv_format_t format;
    format.trim_chars = " ";
    EXPECT_EQ(scan({"  a b  , \"  c \" ,d"}, format), (records_t{{"a b", "  c ", "d"}}));
    format = {};
    format.quoting = false;
    EXPECT_EQ(scan({"\"a,b\""}, format), (records_t{{"\"a", "b\""}}));
    format.delimiter = ';';
    EXPECT_EQ(scan({"a,b;c"}, format), (records_t{{"a,b", "c"}}));
}

TEST(CsvScanner, OverlongFieldEndsTheScan)
{
    collecting_sink sink;
    const xq::mta::csv::csv_format_t format;
    xq::mta::csv::csv_scanner scanner(format, sink);
    const std::string chunk(1 << 20, 'x');
    scanner.feed("\"");
    EXPECT_THROW(
        for (std::size_t fed = 0; fed <= xq::mta::csv::csv_scanner::max_field_size; fed += chunk.size())
            scanner.feed(chunk),
        xq::general_error);
}

// "Unicode text" as spreadsheet programs save it: UTF-16 of either byte order behind its mark,
// read as the same fields as its UTF-8, a pair split between two reads included.
TEST(CsvSplitting, Utf16TextWithItsMarkIsDecoded)
{
    csv_test::scratch_dir dir;
    // The mark, 32,766 units and the first half of the pair fill the first read of 64 KiB.
    const std::u16string pair_split = std::u16string(32765, u'a') + u"\t\U0001F600\n";
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const auto path = dir.path / "unicode.txt";
        csv_test::write_file(path, utf16(u"name\tcity\r\n\u738B\t\u5317\u4EAC\r\n\U0001F600\t\r\n", big_endian));
        xq_csv_policy* policy = create_csv_policy();
        ASSERT_TRUE(set_delimiter(policy, '\t'));
        const loaded_csv csv(path, policy);
        ASSERT_NE(csv.doc(), nullptr) << run_msg();
        EXPECT_EQ(csv.cell(1, 1).get_text(), "name");
        EXPECT_EQ(csv.cell(1, 2).get_text(), "city");
        EXPECT_EQ(csv.cell(2, 1).get_text(), "\xE7\x8E\x8B");
        EXPECT_EQ(csv.cell(2, 2).get_text(), "\xE5\x8C\x97\xE4\xBA\xAC");
        EXPECT_EQ(csv.cell(3, 1).get_text(), "\xF0\x9F\x98\x80");
        EXPECT_EQ(csv.table().last_data_row(0, 0), 3);

        const auto split_path = dir.path / "split.txt";
        csv_test::write_file(split_path, utf16(pair_split, big_endian));
        policy = create_csv_policy();
        ASSERT_TRUE(set_delimiter(policy, '\t'));
        const loaded_csv wide(split_path, policy);
        ASSERT_NE(wide.doc(), nullptr) << run_msg();
        EXPECT_EQ(wide.cell(1, 1).get_text(), std::string(32765, 'a'));
        EXPECT_EQ(wide.cell(1, 2).get_text(), "\xF0\x9F\x98\x80");
    }
}

TEST(Utf16Decoder, UnitsAndPairsSplitAnywhereAndUnpairedHalves)
{
    // Mark, "A", U+1F600, a lone high surrogate before "B", a lone low one, and an odd last byte.
    const std::string bytes("\xFF\xFE" "A\0" "\x3D\xD8\x00\xDE" "\x00\xD8" "B\0" "\x00\xDC" "C", 15);
    const std::string expected = "\xEF\xBB\xBF" "A" "\xF0\x9F\x98\x80" "\xEF\xBF\xBD" "B" "\xEF\xBF\xBD" "\xEF\xBF\xBD";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        auto decoder = xq::mta::csv::utf16_decoder::for_mark(bytes);
        ASSERT_TRUE(decoder.has_value());
        std::string out;
        decoder->decode(std::string_view(bytes).substr(0, cut), out);
        decoder->decode(std::string_view(bytes).substr(cut), out);
        decoder->finish(out);
        EXPECT_EQ(out, expected) << "cut at " << cut;
    }
    EXPECT_FALSE(xq::mta::csv::utf16_decoder::for_mark("\xEF\xBB\xBFname").has_value());
    EXPECT_FALSE(xq::mta::csv::utf16_decoder::for_mark("\xFF").has_value());
}
