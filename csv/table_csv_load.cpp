/*
 * Fills a Table from a CSV file. load_csv checks its arguments, then scan_csv_file passes each
 * field and each record end to a table_filler. The filler counts rows and columns and stores each
 * non-empty field as the typed value the classifier finds. Text fields get a second try under a
 * policy: its date-time format, its number separators and currency sign, then percentages and
 * fractions. Date-times and numbers found this way also get a number format on their cell. Any
 * exception ends the load as a refusal.
 */
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include <utf8.h>

#include "common/include/datetime/timestamp_parser.h"
#include "common/include/number_text.h"
#include "common/include/runtime_message.h"
#include "common/include/utf8_steps.h"
#include "csv/csv_field_kind.h"
#include "csv/csv_policy.h"
#include "csv/csv_scanner.h"
#include "mta/table/cell/column.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"

namespace xq::mta {

namespace {

using datetime_t = datetime_base_t<1900, true>;

// Number format ids set on cells read as policy numbers, as percentages and as fractions.
constexpr int32_t number_format_id = 4;
constexpr int32_t percent_format_id = 10;
constexpr int32_t fraction_format_id = 12;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view skip_spaces(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    return text;
}

// "12.5%", " -3 % " (with the policy's decimal symbol: "12,5%"): the number before a percent
// sign, divided by 100. Words such as nan and inf are no percentage.
std::optional<double> parse_percentage(std::string_view text, char decimal_symbol)
{
    // Only the first '%' counts, and anything but spaces after it means no percentage, as in "5%x"
    // or "5%%". With ',' as the symbol, "12,5%" gives 12.5 / 100 = 0.125.
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos || !skip_spaces(text.substr(percent + 1)).empty())
        return std::nullopt;
    double number = 0;
    // The number before the sign is parsed with no currency sign and no thousands separator.
    if (!parse::parse_number(number, text.substr(0, percent), decimal_symbol, false, {}, '\0', 0))
        return std::nullopt;
    return number / 100;
}

// Fills the table from the scanner's fields under the policy (none: the defaults, first record
// dropped as a header).
class table_filler : public csv::csv_sink {
public:
    // With a policy the first record is row 1. Without one it is row 0, which field() skips, so
    // the header never reaches the sheet and the next record lands in row 1.
    table_filler(Table& table, const csv::csv_policy_t* policy)
        : m_table(table), m_policy(policy), m_row(policy ? 1 : 0)
    {
    }

    void field(std::string_view text) override
    {
        // Counted before any skip so that an empty or ignored field still takes its column: in
        // "a,,b" the b goes to column 3.
        ++m_col;
        // An empty field leaves its cell empty; the header record of a load without policy is dropped.
        if (text.empty() || m_row == 0 || ignored__())
            return;
        // Checked here so that the counters, which may pass the sheet, never reach a setter.
        if (!m_table.valid_coord(m_row, m_col)) {
            // A field past the sheet is refused and left out, but the scan goes on.
            refuse("Cell coordinate out of range.");
            return;
        }
        if (!utf8::is_valid(text.begin(), text.end())) {
            // The repaired copy is kept in a member so the view stays valid through store__; the
            // next repair overwrites it.
            m_repaired = utf8_repaired(text);
            text = m_repaired;
        }
        store__(text);
    }

    void end_record() override
    {
        ++m_row;
        m_col = 0;
    }

private:
    bool ignored__() const
    {
        return m_policy && m_col <= INT32_MAX && m_policy->is_ignored(static_cast<int32_t>(m_col));
    }

    int32_t row() const { return static_cast<int32_t>(m_row); }
    int32_t col() const { return static_cast<int32_t>(m_col); }

    void store__(std::string_view text)
    {
        const bool point_numbers = !m_policy || m_policy->decimal_symbol == '.';
        const csv::field_value_t value = csv::classify_field(text, point_numbers);
        switch (value.kind) {
        case csv::field_kind_enum::text:
            if (!classify_text__(text))
                m_table.set_string(row(), col(), text, false);
            break;
        // A field flagged as out of range keeps the text it was written as.
        case csv::field_kind_enum::out_of_range:
            m_table.set_string(row(), col(), text, false);
            break;
        case csv::field_kind_enum::boolean:
            m_table.set_value(row(), col(), value.boolean, false);
            break;
        case csv::field_kind_enum::int32:
            m_table.set_value(row(), col(), static_cast<int32_t>(value.integer), false);
            break;
        case csv::field_kind_enum::int64:
            m_table.set_value(row(), col(), value.integer, false);
            break;
        case csv::field_kind_enum::number:
            m_table.set_value(row(), col(), value.number, false);
            break;
        case csv::field_kind_enum::timestamp:
            store_datetime__(value.timestamp);
            break;
        }
    }


    void store_datetime__(double serial)
    {
        // A date the table refuses gets no format either.
        if (!m_table.set_datetime(row(), col(), serial, false))
            return;
        // A whole serial is a date alone: 45000 gets "yyyy-mm-dd", and 45000.5 gets the format
        // with a time.
        const bool midnight = serial == std::floor(serial);
        std::optional<int32_t>& id = midnight ? m_date_format : m_datetime_format;
        // Each format is added to the style manager on first use in this load, and its id is
        // reused after that.
        if (!id)
            id = m_table.get_style_manager()->add_numfmt_code(midnight ? "yyyy-mm-dd" : "yyyy-mm-dd hh:mm:ss");
        set_number_format__(*id);
    }

    void store_number__(double number, int32_t format)
    {
        bool stored = false;
        // Whole numbers are stored in the narrowest integer that holds them: 42 as int32, 3e9 as
        // int64, and 2.5 or 1e19 as double. The int64 test uses < 2^63 because 2^63 itself does
        // not fit.
        if (std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX)
            stored = m_table.set_value(row(), col(), static_cast<int32_t>(number), false);
        else if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63)
            stored = m_table.set_value(row(), col(), static_cast<int64_t>(number), false);
        else
            stored = m_table.set_value(row(), col(), number, false);
        // Only a cell that was actually stored gets the format.
        if (stored)
            set_number_format__(format);
    }

    void set_number_format__(int32_t id)
    {
        style_settings_t settings;
        settings.set_numfmt_id(id);
        m_table.set_cell_style(row(), col(), settings);
    }

    // Dates in the policy's format, numbers with its separators, percentages and fractions;
    // false leaves the field to be stored as text.
    bool classify_text__(std::string_view text)
    {
        // Without a policy nothing beyond the classifier is tried, so such text is stored as it
        // is.
        if (!m_policy)
            return false;
        if (!m_policy->datetime_format.empty()) {
            // The date format is tried first, so a field matching it becomes a date even if it
            // would also read as a number. A parser exception becomes a message, and the field
            // goes on to the number checks.
            try {
                if (const auto value = datetime_t::m_parser.parse(m_policy->datetime_format, text)) {
                    store_datetime__(*value);
                    return true;
                }
            } catch (const std::exception& e) {
                runtime_message::get().add_msg(e.what());
            }
        }
        double number = 0;
        if (parse::parse_number(number, text, m_policy->decimal_symbol, true, m_policy->currency_sign,
                                m_policy->thousands_separator, m_policy->group_size))
        {
            store_number__(number, number_format_id);
            return true;
        }
        // Percentages and fractions stay doubles; they are not narrowed to integers like the
        // numbers above.
        if (const std::optional<double> percent = parse_percentage(text, m_policy->decimal_symbol)) {
            if (m_table.set_value(row(), col(), *percent, false))
                set_number_format__(percent_format_id);
            return true;
        }
        if (const std::optional<double> fraction = parse::parse_fraction_strict(text)) {
            if (m_table.set_value(row(), col(), *fraction, false))
                set_number_format__(fraction_format_id);
            return true;
        }
        return false;
    }

    Table& m_table;
    const csv::csv_policy_t* m_policy;
    // Wide enough for any file; within the sheet once a field passed the coordinate check.
    int64_t m_row;
    int64_t m_col = 0;
    std::string m_repaired;
    std::optional<int32_t> m_date_format;
    std::optional<int32_t> m_datetime_format;
};

} // namespace

bool Table::load_csv(std::string_view path, const csv::csv_policy_t* policy)
{
    // A name starting with a NUL byte counts as empty.
    if (path.empty() || path.front() == '\0')
        return refuse("The file name can not be empty.");
    // The two symbols must differ, or a text such as "1,234" would have two readings.
    if (policy && policy->decimal_symbol == policy->thousands_separator)
        return refuse("The decimal point and the thousands separator cannot use the same character.");
    try {
        const csv::csv_format_t format = policy ? policy->format : csv::csv_format_t{};
        table_filler filler(*this, policy);
        // Refusals of single fields do not stop the scan, so true means the file was read, not
        // that every field was stored.
        csv::scan_csv_file(std::string(path), format, filler);
        return true;
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

} // namespace xq::mta
