/*
 * Writes a worktable's columns, rows and cells as worksheet XML, through a writer and source table
 * that can be redirected. output drives a whole part: it clears the part's relationships, points
 * the writer at the part's stream and worktable, then writes the root and each section in order.
 * Column runs come from a snapshot of the column attributes, widened with columns that only the
 * outline marks. Rows come from a run-length row set, walked with a cursor over each row's cells.
 * Formula cells share state across the pass: m_written_masters records shared-formula masters so
 * that later followers can refer to them.
 */
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

#include <string>

#include "common/include/a1.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/parser/file_formula_text.h"
#include "mta/formula/parser/reference_rewriter.h"
#include "mta/table/cell/cell.h"
#include "mta/table/table/table_row_cursor.h"
#include "mta/table/table/table_snapshot.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/namespaces.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/enum_names.h"
#include "xqsheet/xml/xl_xml/writers/xml_text.h"

namespace xq {

namespace {

using row_attr_t = mta::detail::row_attr_t;
using col_attr_t = mta::detail::col_attr_t;

// Mask over the column attribute word. Columns are tested on these bits together with their style,
// outline and width, so bits outside the mask never on their own get a column written.
constexpr std::uint32_t col_flags = 0x7F0000u;

void write_value(xml::xml_writer& writer, std::string_view text)
{
    // The text goes in unescaped, so callers pass only numbers, flags, error names or string
    // indexes here.
    writer.open("v");
    writer.text(text);
    writer.close("v");
}

void write_cell_start(xml::xml_writer& writer, int row, const mta::row_cell& cell, std::string_view type)
{
    // One buffer serves both the reference and the style number, and each attribute is written
    // before the buffer is refilled. The start tag is left open for the caller to close or
    // self-close.
    number_buffer buffer;
    writer.label("c");
    writer.plain_attr("r", a1_text(buffer, row, cell.col));
    if (!type.empty())
        writer.plain_attr("t", type);
    if (cell.style_id != 0)
        writer.plain_attr("s", integer_text(buffer, cell.style_id));
    if (cell.phonetic)
        writer.plain_attr("ph", "1");
}

// The snapshot lists the columns whose attribute is not the default; a column grouped or marked
// collapsed through the outline alone (on a new sheet, or after loading) must be written all the
// same.
void add_outline_only_columns(mta::table_col_attrs& snapshot, const mta::Table& table,
                              const segment_array<int, col_attr_t>& attrs)
{
    const auto& outline = table.get_col_outline();
    // value_or(0) together with the first > 0 test skips the loop when the outline holds no data
    // lines.
    const int first = outline.first_data_line().value_or(0);
    const int last = outline.last_data_line().value_or(0);
    for (int col = first; first > 0 && col <= last; ++col) {
        bool collapsed = false;
        const int level = outline.get_level(col, collapsed);
        // A column is added only when the outline groups or collapses it and the snapshot still
        // holds the default there. A column that is already listed keeps its own entry.
        if ((level == 0 && !collapsed)
            || !(snapshot.elements()[static_cast<std::size_t>(snapshot.search(col))].value == snapshot.default_value()))
            continue;
        // The column's stored attribute comes from the run of attrs covering it, so its style and
        // flags survive beside the outline level.
        snapshot.set_value(col, col,
                           mta::table_col_item{.attr = attrs.elements()[static_cast<std::size_t>(attrs.search(col))].value,
                                               .outline_level = level,
                                               .collapsed = collapsed});
    }
}

bool corner_set(const ref_t& corner)
{
    // A corner counts as set when any of its fields is nonzero.
    return corner.table_id != 0 || corner.row != 0 || corner.col != 0;
}

// The t attribute a cached formula result needs, and the result's text.
struct cached_text {
    std::string_view type;
    std::string_view text;
    // Set only for string results, whose text must be escaped; numbers, booleans and error names
    // are written raw.
    bool escaped = false;
};

// The text views either the buffer or the cell's own string, so both must outlive the returned
// value. A cell with no result gives nullopt, and then no v element is written.
std::optional<cached_text> cached_result(const mta::formula::formula_cell& cell, number_buffer& buffer)
{
    const auto& value = cell.get_formula_value();
    if (!value)
        return std::nullopt;
    return std::visit(
        [&](const auto& result) -> std::optional<cached_text> {
            using T = std::decay_t<decltype(result)>;
            // Doubles and date-times are written as shortest numbers with no t attribute, a
            // date-time by its serial; any alternative not listed yields nullopt.
            if constexpr (std::is_same_v<T, double>)
                return cached_text{{}, shortest_number(buffer, result)};
            else if constexpr (std::is_same_v<T, std::string>)
                return cached_text{"str", result, true};
            else if constexpr (std::is_same_v<T, bool>)
                return cached_text{"b", result ? "1" : "0"};
            else if constexpr (std::is_same_v<T, mta::formula::cached_datetime_t>)
                return cached_text{{}, shortest_number(buffer, result.serial)};
            else if constexpr (std::is_same_v<T, mta::formula::formula_error>)
                return cached_text{"e", mta::cell_t::get_error_string(result.get_err_value())};
            else
                return std::nullopt;
        },
        *value);
}

} // namespace

void worktable_part_xml::redirect(xml::xml_writer* writer, const worktable_t* worktable) noexcept
{
    m_writer = writer;
    m_worktable = worktable;
}

void worktable_part_xml::output()
{
    // The part's relationships are emptied before any section is written, so this save starts from
    // none.
    const_cast<worktable_part_t&>(m_part).get_part_container().empty_relationships();
    redirect(&m_part.output_writer(), &m_part.worktable());
    // Without a worktable, the part reports that it has no stream before anything is written.
    if (!m_worktable)
        m_part.raise_no_stream();
    write_xml_declaration(*m_writer);
    write_worksheet_start__();
    write_sheetPr__();
    write_cols__();
    write_sheetData__();
    // In the worksheet's element order, so that the part stays a valid worksheet.
    write_autoFilter__();
    write_mergeCells__();
    write_conditionalFormatting__();
    write_dataValidations__();
    write_drawing__();
    write_legacyDrawing__();
    write_legacyDrawingHF__();
    write_tabledef_parts__();
    m_writer->close("worksheet");
}

void worktable_part_xml::write_worksheet_start__() const
{
    m_writer->label("worksheet");
    for (const auto& [name, value] : worksheet_root_attributes)
        m_writer->attr(name, value);
    m_writer->close();
}

void worktable_part_xml::write_cols__() const
{
    const mta::Table& table = *m_worktable;
    const auto& attrs = table.col_attrs();
    // Fast path: a single run whose style and masked flags match the default, with no outlined
    // columns, writes no cols element.
    if (attrs.size() == 1) {
        const col_attr_t word = attrs.elements().front().value;
        const col_attr_t fallback = attrs.default_value();
        if (word.style_id() == fallback.style_id() && (word.word & col_flags) == (fallback.word & col_flags)
            && !table.get_col_outline().first_data_line())
            return;
    }
    mta::table_col_attrs snapshot;
    snapshot(table, attrs);
    add_outline_only_columns(snapshot, table, attrs);
    // Even after the outline columns are added, a lone default run writes nothing.
    if (snapshot.size() == 1 && snapshot.elements().front().value == snapshot.default_value())
        return;
    xml::xml_writer& writer = *m_writer;
    const double default_width = table.get_default_col_width(mta::width_unit_enum::characters);
    const auto& runs = snapshot.elements();
    // cols is opened lazily at the first run worth writing, so when every run is skipped no empty
    // element appears.
    bool open = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const mta::table_col_item& item = runs[i].value;
        // A run with no style, no masked flags, no outline level, no collapse and no width is
        // skipped, which leaves a gap in the min..max coverage.
        if (item.attr.style_id() == 0 && (item.attr.word & col_flags) == 0 && item.outline_level == 0
            && !item.collapsed && item.width == 0)
            continue;
        if (!open)
            writer.open("cols");
        open = true;
        // A run ends just before the next one starts, and the last run reaches the sheet's last
        // column. Example: runs starting at 1, 4 and 9 give min 1 max 3, then 4..8, then 9 to the
        // last column.
        const int last = i + 1 < runs.size() ? runs[i + 1].start - 1 : Limits::get().last_col;
        writer.label("col");
        writer.attr_int("min", runs[i].start);
        writer.attr_int("max", last);
        // Style is written only when it differs from the limits' default style id.
        if (item.attr.style_id() != Limits::get().default_style_id)
            writer.attr_int("style", item.attr.style_id());
        writer.attr_true("bestFit", item.attr.has(col_attr_t::best_fit));
        const bool custom = item.attr.has(col_attr_t::custom_width);
        // A custom or read width is written as stored; otherwise the sheet's default width in
        // characters is written.
        writer.attr_fixed("width", custom || item.attr.has(col_attr_t::width_read) ? item.width : default_width);
        writer.attr_true("customWidth", custom);
        writer.attr_true("hidden", item.attr.has(col_attr_t::hidden));
        writer.attr_true("phonetic", item.attr.has(col_attr_t::phonetic));
        // Levels read from a file are written as read; levels grouped since come from the outline.
        if (item.attr.has(col_attr_t::outline_level_read) || item.outline_level != 0)
            writer.attr_int("outlineLevel", item.outline_level);
        // collapsed is written if either the file said so or the outline now does.
        writer.attr_true("collapsed", item.attr.has(col_attr_t::collapsed_read) || item.collapsed);
        writer.self_close();
    }
    if (open)
        writer.close("cols");
}

void worktable_part_xml::write_row__(int row, const row_attr_t& attr) const
{
    const mta::Table& table = *m_worktable;
    xml::xml_writer& writer = *m_writer;
    writer.label("row");
    // A nonzero row style always comes with customFormat="1".
    if (attr.style_id() != 0) {
        writer.attr_int("s", attr.style_id());
        writer.attr("customFormat", "1");
    }
    // A height is written for custom heights and for heights read from a file, but customHeight
    // only for the former. A row without its own height falls back to the sheet's default in
    // points.
    if (attr.has(row_attr_t::custom_height) || attr.has(row_attr_t::height_read)) {
        writer.attr_true("customHeight", attr.has(row_attr_t::custom_height));
        const auto height = table.get_custom_row_height(row, row, mta::height_unit_enum::points);
        writer.attr_trimmed("ht",
                            height ? *height : table.get_default_row_height(mta::height_unit_enum::points));
    }
    writer.attr_int("r", row);
    writer.attr_true("thickBot", attr.has(row_attr_t::thick_bottom));
    writer.attr_true("thickTop", attr.has(row_attr_t::thick_top));
    writer.attr_true("hidden", attr.has(row_attr_t::hidden));
    bool collapsed = false;
    // Outline level and collapse come from the table's row outline, not from attr.
    const int level = table.get_row_outline().get_level(row, collapsed);
    if (level > 0)
        writer.attr_int("outlineLevel", level);
    writer.attr_true("collapsed", collapsed);
    writer.attr_true("ph", attr.has(row_attr_t::phonetic));
    writer.close();
}

void worktable_part_xml::write_sheetData__()
{
    xml::xml_writer& writer = *m_writer;
    const mta::Table& table = *m_worktable;
    workbook_t* workbook = m_worktable->get_workbook_();
    // A table without a workbook leaves m_strings null, and a pooled-text cell then fails with an
    // error.
    m_strings = workbook ? workbook->get_shared_string_table() : nullptr;
    // Masters are cleared on each pass, so a follower never refers to a master written by an
    // earlier call.
    m_written_masters.clear();
    writer.open("sheetData");
    mta::table_row_set rows;
    rows(table);
    const auto& runs = rows.elements();
    mta::table_row_cursor cursor(table.columns());
    mta::row_cell cell;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const mta::table_row_item& item = runs[i].value;
        const int first = runs[i].start;
        // A run's rows end before the next run's start; e.g. runs at 5 and 9 cover rows 5..8, and
        // the last run reaches the sheet's last row.
        const int last = i + 1 < runs.size() ? runs[i + 1].start - 1 : Limits::get().last_row;
        if (item.has_cells || item.has_styles) {
            for (int row = first; row <= last; ++row) {
                const row_attr_t attr = table.get_row_attr_(row);
                // A row with attribute bits under the 0xFFFFFF mask, or in an outlined run, is
                // written even if it has no cells. Otherwise its element is started only when its
                // first cell appears, and a row with neither is left out.
                bool open = (attr.word & 0xFFFFFFu) != 0 || item.has_outline;
                if (open)
                    write_row__(row, attr);
                cursor.seek(row);
                while (cursor.next(cell)) {
                    if (!open)
                        write_row__(row, attr);
                    open = true;
                    write_cell__(cell, row);
                }
                if (open)
                    writer.close("row");
            }
        } else if (item.has_attr || item.has_outline) {
            // Runs with attributes or outline but no cells or styles write one empty row element
            // per row.
            for (int row = first; row <= last; ++row) {
                write_row__(row, table.get_row_attr_(row));
                writer.close("row");
            }
        }
    }
    writer.close("sheetData");
}

void worktable_part_xml::write_cell__(const mta::row_cell& cell, int row)
{
    xml::xml_writer& writer = *m_writer;
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            number_buffer buffer;
            std::string_view type;
            std::string_view text;
            // Formula cells write their own element, including the start tag, because their t
            // attribute depends on the cached result.
            if constexpr (std::is_same_v<T, const mta::formula::formula_cell*>) {
                write_formula__(*value, cell, row);
                return;
            } else if constexpr (std::is_same_v<T, std::monostate>) {
                write_cell_start(writer, row, cell, {});
                writer.self_close();
                return;
            } else if constexpr (std::is_same_v<T, double>) {
                text = shortest_number(buffer, value);
            } else if constexpr (std::is_same_v<T, bool>) {
                type = "b";
                text = value ? "1" : "0";
            } else if constexpr (std::is_same_v<T, mta::error_value_enum>) {
                type = "e";
                text = mta::cell_t::get_error_string(value);
            } else if constexpr (std::is_same_v<T, mta::pooled_text>) {
                // String cells are written as indexes into the shared-string table, which must
                // exist; ask_exported_id maps the pooled index to the one this save exports.
                if (!m_strings)
                    throw xqsheet_error("The workbook has no shared-string table to number the strings of its cells.");
                type = "s";
                text = integer_text(buffer, m_strings->ask_exported_id(value.index));
            } else {
                text = integer_text(buffer, value);
            }
            write_cell_start(writer, row, cell, type);
            writer.close();
            write_value(writer, text);
            writer.close("c");
        },
        cell.value);
}

void worktable_part_xml::write_formula__(const mta::formula::formula_cell& cell, const mta::row_cell& place, int row)
{
    using mta::formula::formula_type_enum;
    xml::xml_writer& writer = *m_writer;
    number_buffer buffer;
    // The cached result is worked out first because its type goes on the c start tag.
    const std::optional<cached_text> cached = cached_result(cell, buffer);
    write_cell_start(writer, row, place, cached ? cached->type : std::string_view());
    writer.close();
    const mta::formula::formula_prop_t& prop = cell.get_prop();
    formula_type_enum type = prop.t;
    bool follower = false;
    // A master records its si, and a follower counts only when its master was written earlier in
    // this pass. Example: rows 3 to 5 sharing si 2, with the master on row 3, write rows 4 and 5
    // as followers; if row 3's master is gone, they are written as normal formulas.
    if (type == formula_type_enum::shared) {
        if (prop.shared_master()) {
            m_written_masters.insert(prop.si);
        } else if (m_written_masters.contains(prop.si)) {
            follower = true;
        } else {
            // Its master is gone: it stands alone with its own text, if it has one.
            type = formula_type_enum::normal;
        }
    }
    // A downgraded follower with no text of its own writes no f element, only its cached value.
    if (follower || !cell.get_expr().empty()) {
        number_buffer text;
        writer.label("f");
        if (type != formula_type_enum::normal)
            writer.attr("t", mta::enum_name(mta::ENUM_NAMES_OF_formula_type_enum, static_cast<int>(type)));
        // Only non-followers carry ref, and then only for non-normal types with both corners set.
        if (type != formula_type_enum::shared || !follower) {
            if (type != formula_type_enum::normal && corner_set(prop.ref.first) && corner_set(prop.ref.last))
                writer.attr("ref", to_a1_range_string(prop.ref));
        }
        if (type == formula_type_enum::shared)
            writer.attr_int("si", prop.si);
        // r1 and r2 reuse one buffer, and each attribute is written before the next refill.
        if (prop.r1.row || prop.r1.col)
            writer.attr("r1", a1_text(text, prop.r1.row, prop.r1.col));
        if (prop.r2.row || prop.r2.col)
            writer.attr("r2", a1_text(text, prop.r2.row, prop.r2.col));
        writer.attr_true("ca", prop.ca);
        writer.attr_true("aca", prop.aca);
        writer.attr_true("bx", prop.bx);
        writer.attr_true("del1", prop.del1);
        writer.attr_true("del2", prop.del2);
        writer.attr_true("dt2D", prop.dt2d);
        writer.attr_true("dtr", prop.dtr);
        // A follower's f is empty: its text comes from the master with the same si.
        if (follower) {
            writer.self_close();
        } else {
            // A loaded text may name a sheet as no file should (a bare "Q1!A1", a span the other
            // way round): written as the setter keeps it.
            const std::optional<std::string> named = mta::formula::with_sheet_names_written(
                cell.context(), cell.coordinate().table_id, cell.get_expr());
            // The file text is made once and used for both the space attribute and the element
            // text.
            const std::string text = mta::formula::file_formula_text(named ? *named : cell.get_expr());
            write_space_attr(writer, text);
            writer.close();
            write_text(writer, text);
            writer.close("f");
        }
    }
    // The cached value follows f inside the cell, as the worksheet schema orders them.
    if (cached) {
        writer.label("v");
        write_space_attr(writer, cached->text);
        writer.close();
        // Only string results are escaped; the others are plain numbers, flags or error names.
        if (cached->escaped)
            write_text(writer, cached->text);
        else
            writer.text(cached->text);
        writer.close("v");
    }
    writer.close("c");
}

} // namespace xq
