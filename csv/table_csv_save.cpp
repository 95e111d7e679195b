/*
 * Writes a Table as CSV. save_to_csv picks the target: when no path is given, a name from the
 * sheet in the working folder. It then finds the block of rows and columns that holds values.
 * field_writer writes that block row by row into a buffer that starts with a UTF-8 byte-order
 * mark. The buffer goes to a replacing_file in pieces, and commit puts the file in place. A number
 * is written as date text when its cell's number format is a date one; a formula writes its cached
 * result.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "common/include/runtime_message.h"
#include "csv/csv_field_text.h"
#include "csv/replacing_file.h"
#include "mta/formula/formula_cell.h"
#include "mta/table/cell/error_value.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/table.h"
#include "mta/table/table/table_row_cursor.h"
#include "mta/table/table/table_snapshot.h"

namespace xq::mta {

namespace {

// The buffer is handed over after the row that reaches this size, so it holds little more than 64
// KiB plus one row.
constexpr std::size_t flush_size = 1u << 16;

// Loaded files carry any sheet name: the default file name must stay in the working folder.
std::string safe_file_stem(std::string_view name)
{
    // Example: sheet "a/b" becomes "a_b" and ".." becomes "_..", so the name never points to
    // another folder.
    std::string stem(name);
    for (char& c : stem)
        if (c == '/' || c == '\\')
            c = '_';
    if (stem == "." || stem == "..")
        stem.insert(0, 1, '_');
    return stem;
}

class field_writer {
public:
    field_writer(const Table& table, std::string& out) : m_table(table), m_out(out) {}

    void cell(const row_cell& cell)
    {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // A value type not matched below writes nothing, which leaves an empty field.
                if constexpr (std::is_same_v<T, bool>)
                    m_out += value ? "true" : "false";
                else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                    integer__(value, cell.style_id);
                else if constexpr (std::is_same_v<T, double>)
                    number__(value, cell.style_id);
                else if constexpr (std::is_same_v<T, pooled_text>)
                    csv::append_quoted(m_out, Table::m_shared_strings.get_string(value.index));
                else if constexpr (std::is_same_v<T, error_value_enum>)
                    m_out += error_value_text(value);
                else if constexpr (std::is_same_v<T, const formula::formula_cell*>)
                    formula__(*value, cell.style_id);
            },
            cell.value);
    }

private:
    bool is_date__(double number, uint16_t style_id) const
    {
        const style_manager_t& styles = *m_table.get_style_manager();
        // The style's number format code, together with the number, decides whether the value
        // reads as a date.
        return styles.is_datetime_format(styles.get_style_numfmt_code(style_id), number);
    }

    void number__(double number, uint16_t style_id)
    {
        if (is_date__(number, style_id))
            csv::append_serial_datetime(m_out, number);
        else
            csv::append_number(m_out, number);
    }

    // A whole-day date is stored as an integer: its format, not its storage, makes it a date.
    void integer__(int64_t number, uint16_t style_id)
    {
        if (is_date__(static_cast<double>(number), style_id))
            csv::append_serial_datetime(m_out, static_cast<double>(number));
        else
            m_out += std::to_string(number);
    }

    // The cached result stands for the formula, written like a value; none gives an empty field.
    void formula__(const formula::formula_cell& formula, uint16_t style_id)
    {
        const std::optional<formula::formula_result_t>& result = formula.get_formula_value();
        if (!result)
            return;
        if (const auto* number = std::get_if<double>(&*result))
            number__(*number, style_id);
        else if (const auto* text = std::get_if<std::string>(&*result))
            csv::append_quoted(m_out, *text);
        else if (const auto* flag = std::get_if<bool>(&*result))
            m_out += *flag ? "true" : "false";
        else if (const auto* stamp = std::get_if<formula::cached_datetime_t>(&*result))
            csv::append_serial_datetime(m_out, stamp->serial);
        else if (const auto* error = std::get_if<formula::formula_error>(&*result))
            m_out += error_value_text(error->get_err_value());
    }

    const Table& m_table;
    std::string& m_out;
};

} // namespace

bool Table::save_to_csv(std::string_view path, const csv::csv_policy_t*) const
{
    std::filesystem::path target(path);
    // Without a path the file goes in the current working folder, named after the sheet: a sheet
    // "Sales" gives Sales.csv there.
    if (path.empty()) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        if (error || folder.empty())
            return refuse("Failed to retrieve the current working directory.");
        target = folder / (safe_file_stem(get_name()) + ".csv");
    }
    csv::replacing_file file;
    // open has already reported its message.
    if (!file.open(target))
        return false;
    // The UTF-8 byte-order mark is written even when the sheet is empty.
    std::string out = "\xEF\xBB\xBF";

    table_row_set rows;
    rows(*this);
    int32_t first_row = 0;
    int32_t last_row = 0;
    const auto& runs = rows.elements();
    // Each run covers rows from its start to just before the next run's start, and the last run
    // reaches max_key. Example: runs starting at 1 (empty), 3 (cells) and 7 (empty) give rows 3 to
    // 6. If first_row stays 0, no row holds cells and only the mark is written.
    for (std::size_t at = 0; at < runs.size(); ++at) {
        if (!runs[at].value.has_cells)
            continue;
        if (first_row == 0)
            first_row = runs[at].start;
        last_row = at + 1 < runs.size() ? runs[at + 1].start - 1 : rows.max_key();
    }
    if (first_row != 0) {
        // Created columns may hold no value at all (or only styles): they are not written.
        int32_t first_col = 0;
        int32_t last_col = 0;
        // Columns count from 1; first_col and last_col bound the columns with values inside the
        // row range.
        for (std::size_t col = 1; col <= columns().size(); ++col) {
            if (!columns().get_column(static_cast<int64_t>(col))->has_value(first_row, last_row))
                continue;
            if (first_col == 0)
                first_col = static_cast<int32_t>(col);
            last_col = static_cast<int32_t>(col);
        }
        field_writer writer(*this, out);
        table_row_cursor cursor(columns());
        row_cell cell;
        for (int32_t row = first_row; row <= last_row; ++row) {
            // Rows are joined by '\n', with no line end after the last row.
            if (row != first_row)
                out += '\n';
            // col is the column last written, so the commas before a cell equal the columns it
            // moves on. Example: first_col 2, last_col 6, cells in 2 and 5 give "a", then ",,,b",
            // then ",", which is five fields for columns 2 to 6.
            int32_t col = first_col;
            cursor.seek(row);
            // Cells holding only a style may lie outside the columns with values.
            while (cursor.next(cell) && cell.col <= last_col) {
                if (cell.col < first_col)
                    continue;
                out.append(static_cast<std::size_t>(cell.col - col), ',');
                col = cell.col;
                writer.cell(cell);
            }
            // Trailing commas pad every row, even one without cells, to the same field count.
            out.append(static_cast<std::size_t>(last_col - col), ',');
            if (out.size() >= flush_size) {
                // Write failures are held by the file and come out at commit.
                file.write(out);
                out.clear();
            }
        }
    }
    file.write(out);
    // commit flushes, closes and renames, and its result is the save's result.
    return file.commit();
}

} // namespace xq::mta
