/*
 * Builds the cells of a sheet row from the c elements of sheetData and their v, f and is children.
 * When a c node first arrives, read_cell_attributes_ resets the shared m_cell record and the
 * per-cell flags, then reads the cell's position, declared type and style. The v, f and is readers
 * then record the value text, the formula and an inline string id. When c closes, finish_cell_
 * turns these into a typed value through set_value_ and appends the cell to m_row. Decoded texts
 * are owned by m_row_texts; bad values throw through data_error_.
 */
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <fast_float/fast_float.h>

#include "common/include/a1_scanner.h"
#include "common/include/ascii.h"
#include "common/include/convert.h"
#include "common/include/datetime/datetime_base.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "common/include/text_helpers.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/formula/future_functions.h"
#include "mta/table/cell/cell.h"
#include "mta/table/cell/error_value.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/vocabulary/text_codec.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worktable.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/iso_datetime.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"
#include "xqsheet/xml/xl_xml/assignment/shared_formula_text.h"
#include "xqsheet/xml/xl_xml/enum_names.h"

namespace xq {

using xml::sxml::erase;

namespace {

// Whether the plain text needs xml:space="preserve" to keep its blanks when written.
mta::xml_space_enum space_for(std::string_view text) noexcept
{
    return needs_preserve(text) ? mta::xml_space_enum::preserve : mta::xml_space_enum::default_;
}

// error_count covers the enum positions 0 through spill, and the loops below try each of those
// positions as an error value.
constexpr std::size_t error_count = static_cast<std::size_t>(mta::error_value_enum::spill) + 1;

std::string_view error_text(std::size_t at) noexcept
{
    return mta::error_value_text(static_cast<mta::error_value_enum>(at));
}

// The code without its closing "!" or "?", in lower case.
std::string error_stem(std::string_view text)
{
    // Example: " #DIV/0! " trims to "#DIV/0!", loses its "!" and lowers to "#div/0", so "#div/0"
    // and "#DIV/0" share its stem.
    text = trim_blanks(text);
    if (!text.empty() && (text.back() == '!' || text.back() == '?'))
        text.remove_suffix(1);
    std::string stem(text);
    for (char& c : stem)
        c = ascii_lower(c);
    return stem;
}

// The error whose code the text spells in another letter case, with blanks or without its
// closing mark ("#n/a", "#DIV/0"); #NAME? for any other text.
mta::error_value_enum nearest_error(std::string_view text)
{
    const std::string stem = error_stem(text);
    for (std::size_t at = 0; at < error_count; ++at)
        if (error_stem(error_text(at)) == stem)
            return static_cast<mta::error_value_enum>(at);
    return mta::error_value_enum::name;
}

} // namespace

mta::error_value_enum assign_for_worktable::get_err_type(const char* text)
{
    // Only an exact, case-sensitive match of an error's text is accepted; a null text or any other
    // spelling throws opendoc_error, which set_error_ catches.
    if (text)
        for (std::size_t at = 0; at < error_count; ++at)
            if (error_text(at) == text)
                return static_cast<mta::error_value_enum>(at);
    throw opendoc_error("Illegal error message string.");
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheetData_c(const node_t* node)
{
    // Outside an active row the cell is kept in the tree unread.
    if (!m_row_active)
        return keep;
    // The attributes are read only on the node's first delivery and the cell is finished on its
    // close, so a c that arrives already closed is both read and finished in this one call.
    if (first_delivery_(node))
        read_cell_attributes_(node);
    if (node->closed)
        finish_cell_();
    // The cell's value and formula texts are read from the tree until the row is handed over.
    return keep;
}

void assign_for_worktable::read_cell_attributes_(const node_t* node)
{
    // Field by field: clearing the whole record, formula attributes and all, costs more than
    // reading many a cell; only a formula sets those.
    if (m_has_formula)
        m_cell.prop = {};
    m_cell.type = mta::cell_value_type::none;
    m_cell.style_id = 0;
    m_cell.value.reset();
    m_cell.formula = {};
    m_declared = declared_type::none;
    m_value_text = nullptr;
    m_has_value_element = m_has_formula = m_has_inline_string = false;

    enum { r, t, s, ph, count };
    std::array<const char*, count> values{};
    // One pass over the attributes, the first of each name winning as in a look-up by name.
    for (const xml::sxml::node_attr_t* a = node->first_attribute; a; a = a->next) {
        const char* name = a->name;
        int at = count;
        // A one-letter name selects r, t or s, and only the exact name ph selects the phonetic
        // flag, so names such as "ref" or "style" fall through to count and are ignored.
        if (name[0] != '\0' && name[1] == '\0')
            at = name[0] == 'r' ? r : name[0] == 't' ? t : name[0] == 's' ? s : count;
        else if (name[0] == 'p' && name[1] == 'h' && name[2] == '\0')
            at = ph;
        if (at != count && !values[at])
            values[at] = a->value;
    }
    m_cell.phonetic = values[ph] && string_to_boolean(values[ph]);
    read_cell_position_(values[r]);
    // A t value outside the table leaves m_declared at none, which set_value_ reads as a number.
    if (values[t]) {
        static constexpr std::array<std::pair<std::string_view, declared_type>, 7> types{{
            {"n", declared_type::number},
            {"b", declared_type::boolean},
            {"s", declared_type::shared_string},
            {"inlineStr", declared_type::inline_string},
            {"str", declared_type::str},
            {"d", declared_type::date},
            {"e", declared_type::error},
        }};
        const std::string_view declared(values[t]);
        for (const auto& [name, type] : types)
            if (name == declared)
                m_declared = type;
    }
    if (values[s])
        m_cell.style_id = read_cell_style_(values[s]);
}

void assign_for_worktable::read_cell_position_(const char* reference)
{
    const Limits& limits = Limits::get();
    if (!reference) {
        // A cell without r stands after the cell before it.
        m_cell.row = m_row_number;
        // Example: after a cell in column 4, a cell without r lands in column 5 of the current
        // row; once that passes the last column, the valid_col check below calls data_error_.
        m_cell.col = m_last_column + 1;
    } else {
        // Letters, then digits, and nothing else; counted wide enough to name a reference past
        // the sheet by its real numbers.
        const std::string_view text(reference);
        const a1_scan_t scan = scan_a1(text, std::int64_t{1} << 40);
        // The scan must consume the whole text and find both letters and digits, so "A", "12" or
        // "A1x" throw.
        if (scan.col == 0 || scan.digits == 0 || scan.length != text.size())
            throw loading_error(std::string("Wrong cell reference: ") + reference);
        const std::int64_t column = scan.col;
        const std::int64_t row = scan.row;
        if (!limits.valid_row(row) || !limits.valid_col(column))
            throw loading_error("Cell(" + std::to_string(row) + ", " + std::to_string(column) + ") data error");
        m_cell.row = static_cast<std::int32_t>(row);
        m_cell.col = static_cast<std::int32_t>(column);
    }
    if (!limits.valid_col(m_cell.col))
        data_error_();
    // A cell whose r names any row other than the one being read throws.
    if (m_cell.row != m_row_number)
        throw loading_error("xml file error: row is " + std::to_string(m_cell.row));
}

std::int32_t assign_for_worktable::read_cell_style_(const char* text)
{
    long id = -1;
    try {
        id = to_number<long>(text, true);
    } catch (const std::invalid_argument&) {
        // Not a number: it names no format, like an index past the list.
    }
    // Zero is the default style and is taken without asking the style manager; a text that is not
    // a number keeps -1 and, like any negative id, falls through to the warning.
    if (id == 0)
        return 0;
    const mta::style_manager_t* styles = m_worktable.get_style_manager();
    // Example: "70000" exceeds 65535 and gives a warning and style 0; so does "12" when there is
    // no style manager or the manager does not know the id.
    if (id > 0 && id <= std::numeric_limits<std::uint16_t>::max() && styles
        && styles->check_style_id(static_cast<std::uint16_t>(id)))
        return static_cast<std::int32_t>(id);
    warn_style_(m_cell.row, m_cell.col);
    return 0;
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheetData_v(const node_t* node)
{
    if (m_row_active) {
        m_has_value_element = true;
        // Only a pointer to the tree's text is kept; set_value_ reads it when the c element
        // closes.
        m_value_text = node->value;
    }
    return keep;
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheetData_f(const node_t* node)
{
    // An external workbook is read for its values only.
    if (!m_row_active || !full_load_())
        return keep;
    mta::formula::formula_prop_t& prop = m_cell.prop;
    // Each flag is set only when its attribute is present, through a setter lambda; an absent flag
    // keeps whatever value the record already holds.
    const auto flag = [node](const char* name, auto set) {
        if (const char* value = get_attr_value(name, node->first_attribute))
            set(string_to_boolean(value));
    };
    flag("aca", [&](bool on) { prop.aca = on; });
    flag("bx", [&](bool on) { prop.bx = on; });
    flag("ca", [&](bool on) { prop.ca = on; });
    flag("del1", [&](bool on) { prop.del1 = on; });
    flag("del2", [&](bool on) { prop.del2 = on; });
    flag("dt2D", [&](bool on) { prop.dt2d = on; });
    flag("dtr", [&](bool on) { prop.dtr = on; });
    read_attr(node, "r1", prop.r1);
    read_attr(node, "r2", prop.r2);
    read_attr(node, "ref", prop.ref);
    read_attr(node, "si", prop.si);
    if (const char* kind = get_attr_value("t", node->first_attribute)) {
        // A t not found among the enum names gives a negative position and leaves prop.t as it
        // was.
        const std::int32_t position = get_enum_value_position(mta::ENUM_NAMES_OF_formula_type_enum.data(), kind);
        if (position >= 0)
            prop.t = static_cast<mta::formula::formula_type_enum>(position);
    }
    m_has_formula = true;
    // Blanks alone are no formula text, as an empty element is none.
    std::string_view formula = node->value ? std::string_view(node->value) : std::string_view{};
    // Escapes are decoded before the blank test and the prefix strip, into a text kept in
    // m_row_texts, so the view outlives this call.
    if (has_text_escape(formula))
        formula = keep_text_(decode_text_escapes(formula));
    m_cell.formula = trim_blanks(formula).empty() ? std::string_view{} : formula;
    // Texts are kept without the prefix the file format puts before newer functions.
    if (mta::formula::has_future_prefix(m_cell.formula))
        m_cell.formula = keep_text_(mta::formula::strip_future_prefixes(m_cell.formula));
    // Example: a master with si 0 at row 2, column 3 stores its text; a follower with si 0 and
    // empty text at row 5, column 4 gets that text shifted by 3 rows and 1 column. A follower
    // whose master was never seen keeps an empty formula, and a later master with the same si
    // replaces the earlier one.
    if (prop.t == mta::formula::formula_type_enum::shared) {
        if (prop.shared_master() && !m_cell.formula.empty()) {
            m_shared_masters[prop.si] = {std::string(m_cell.formula), m_cell.row, m_cell.col};
        } else if (m_cell.formula.empty()) {
            // A follower carries its own text, so that it keeps it when its master goes.
            const auto master = m_shared_masters.find(prop.si);
            if (master != m_shared_masters.end())
                m_cell.formula = keep_text_(shift_formula_text(master->second.text, m_cell.row - master->second.row,
                                                               m_cell.col - master->second.col));
        }
    }
    return keep;
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheetData_is(const node_t* node)
{
    if (!m_row_active)
        return keep;
    // The inline-string reader is created at the first is element and reused for every later one.
    if (!m_inline_string_reader)
        m_inline_string_reader = std::make_unique<assign_for_shared_string_table_t>();
    // Until the is element closes, each of its nodes goes to the string reader and that reader's
    // answer is returned; at the close, the string's id is recorded and the subtree is erased.
    const status_t status = m_inline_string_reader->assign_node(node);
    if (!node->closed)
        return status;
    m_has_inline_string = true;
    m_inline_id = m_inline_string_reader->last_id();
    return erase;
}

void assign_for_worktable::finish_cell_()
{
    set_value_();
    if (m_has_formula) {
        // The converted value is the formula's cached result; a text is cached as text.
        if (m_cell.type == mta::cell_value_type::text && m_cell.value)
            if (const std::int32_t* id = std::get_if<std::int32_t>(&*m_cell.value))
                m_cell.value = mta::Table::m_shared_strings.get_string(*id);
        // A formula cell keeps its cached value, but its type is always formula, whatever
        // set_value_ chose.
        m_cell.type = mta::cell_value_type::formula;
    }
    m_row.append(m_cell);
    // The next cell without r is placed one column after this one.
    m_last_column = m_cell.col;
}

void assign_for_worktable::set_value_()
{
    if (m_has_inline_string) {
        m_cell.type = mta::cell_value_type::text;
        m_cell.value = m_inline_id;
        return;
    }
    // A cell without v has an empty text here; being blank, it gets no value unless it has an
    // inline string.
    const std::string_view text = m_value_text ? std::string_view(m_value_text) : std::string_view{};
    // Only a text keeps its blanks; blanks alone are no number, boolean, index, date or error.
    const std::string_view trimmed = trim_blanks(text);
    const bool blank = trimmed.empty();
    switch (m_declared) {
    case declared_type::none:
    case declared_type::number:
        if (!blank)
            set_number_(trimmed);
        return;
    case declared_type::boolean:
        if (!blank) {
            m_cell.type = mta::cell_value_type::boolean;
            m_cell.value = string_to_boolean(m_value_text);
        }
        return;
    case declared_type::shared_string:
        if (!blank)
            set_shared_string_(trimmed);
        return;
    case declared_type::date:
        // Dates and errors get the untrimmed text: set_date_ trims it itself, and set_error_
        // compares the raw text before falling back to the trimmed stem.
        if (!blank)
            set_date_(text);
        return;
    case declared_type::error:
        if (!blank)
            set_error_(text);
        return;
    case declared_type::inline_string:
    case declared_type::str:
        // A formula's text result stays with the formula; a text alone goes to the pool. An
        // inline-string cell without `is` is empty.
        if (!m_has_value_element || (m_declared == declared_type::inline_string && text.empty()))
            return;
        {
            const std::string_view value = has_text_escape(text) ? keep_text_(decode_text_escapes(text)) : text;
            m_cell.type = mta::cell_value_type::text;
            // With a formula, the view goes straight into the cell and finish_cell_ keeps it as
            // text. Without one, the text is added to the shared string pool with the xml:space
            // that space_for picks, and the cell holds the pool's id.
            if (m_has_formula)
                m_cell.value = value;
            else
                m_cell.value = mta::Table::m_shared_strings.add(space_for(value), value);
        }
        return;
    }
}

void assign_for_worktable::set_number_(std::string_view number)
{
    // fast_float's from_chars takes a leading minus but not a plus, so one plus is dropped first;
    // "++1" still fails.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, ec] =
        fast_float::from_chars(number.data(), number.data() + number.size(), value, fast_float::chars_format::general);
    // An empty text, trailing characters as in "12abc", or any failure other than overflow is a
    // data error.
    if (number.empty() || end != number.data() + number.size()
        || (ec != std::errc() && ec != std::errc::result_out_of_range))
        data_error_();
    if (!std::isfinite(value) || ec == std::errc::result_out_of_range) {
        // No infinity or NaN enters a cell: a save would write it as text no reader takes.
        m_cell.type = mta::cell_value_type::error;
        m_cell.value = mta::error_value_enum::num;
        runtime_message::get().add_msg("Cell(" + std::to_string(m_cell.row) + ", " + std::to_string(m_cell.col)
                                       + ") number out of range: stored as #NUM!");
        return;
    }
    constexpr double int64_bound = 9223372036854775808.0; // 2^63
    // Examples: "2.5" is not whole and stays a double; "1e20" is whole but at least 2^63, so it
    // stays a double too; "3000000000" is whole but above the int32 maximum and becomes int64;
    // "-7" becomes int32.
    if (std::trunc(value) != value || value < -int64_bound || value >= int64_bound) {
        m_cell.type = mta::cell_value_type::number;
        m_cell.value = value;
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        m_cell.type = mta::cell_value_type::int32;
        m_cell.value = static_cast<std::int32_t>(value);
    } else {
        m_cell.type = mta::cell_value_type::int64;
        m_cell.value = static_cast<std::int64_t>(value);
    }
}

void assign_for_worktable::set_error_(std::string_view text)
{
    m_cell.type = mta::cell_value_type::error;
    try {
        m_cell.value = get_err_type(m_value_text);
        return;
    } catch (const opendoc_error&) {
        // Another writer's spelling, or a text no program shows as an error: the nearest value.
    }
    const mta::error_value_enum nearest = nearest_error(text);
    m_cell.value = nearest;
    runtime_message::get().add_msg("Cell(" + std::to_string(m_cell.row) + ", " + std::to_string(m_cell.col) +
                                   ") error text \"" + std::string(text) + "\" unknown: stored as " +
                                   std::string(mta::cell_t::get_error_string(nearest)));
}

void assign_for_worktable::set_shared_string_(std::string_view text)
{
    std::int32_t index = -1;
    try {
        // A text that is not a number is a data error; data_error_ throws, so the lookup below
        // never sees the -1 from this path.
        index = to_number<int>(text);
    } catch (const std::invalid_argument&) {
        data_error_();
    }
    // The workbook's shared string table is looked up while m_strings is null and reused once
    // found.
    if (!m_strings) {
        const workbook_t* workbook = m_worktable.get_workbook_();
        m_strings = workbook ? workbook->get_shared_string_table() : nullptr;
    }
    // A negative index, a missing table, or an index the table did not import each give unknown_id
    // and a data error.
    const std::int32_t id = m_strings && index >= 0 ? m_strings->ask_imported_id(index) : shared_string_table_t::unknown_id;
    if (id == shared_string_table_t::unknown_id)
        data_error_();
    m_cell.type = mta::cell_value_type::text;
    m_cell.value = id;
}

void assign_for_worktable::set_date_(std::string_view text)
{
    const workbook_t* workbook = m_worktable.get_workbook_();
    // A workbook in the 1904 system sets the flag passed to iso_datetime_serial; without a
    // workbook, false is passed.
    const std::optional<double> serial = iso_datetime_serial(trim_blanks(text), workbook && workbook->is_date1904());
    if (!serial)
        data_error_();
    m_cell.type = mta::cell_value_type::datetime;
    m_cell.value = *serial;
}

std::string_view assign_for_worktable::keep_text_(std::string text)
{
    // The view points into the string just stored in m_row_texts, so it stays valid only while
    // that element stays there.
    return m_row_texts.emplace_back(std::move(text));
}

void assign_for_worktable::data_error_() const
{
    // This always throws, so callers need no return after it; the message names the cell being
    // read.
    throw loading_error("Cell(" + std::to_string(m_cell.row) + ", " + std::to_string(m_cell.col) + ") data error");
}

} // namespace xq
