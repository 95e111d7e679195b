#include "xqsheet/xml/xl_xml/assignment/assign_for_worktable.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "common/include/convert.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/attribute_lookup.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/document_model_access.h"
#include "mta/table/table/rc_attr.h"
#include "mta/table/table/size_units.h"
#include "mta/table/table_outline.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/assignment/attribute_values.h"
#include "xqsheet/xml/xl_xml/assignment/reader_conversions.h"

namespace xq {

using xml::sxml::erase;
using xml::sxml::leave;

namespace {

// Depths below the worksheet element: sheetData 2, row 3, c 4, and the cell's children 5.
constexpr std::int32_t sheet_data_level = 2;
constexpr std::int32_t row_level = 3;
constexpr std::int32_t cell_level = 4;
constexpr std::int32_t cell_child_level = 5;

} // namespace

assign_for_worktable::assign_for_worktable(worktable_t& worktable) : m_worktable(worktable), m_features(worktable) {}

assign_for_worktable::~assign_for_worktable() = default;

shared_xml_assignment::status_t assign_for_worktable::assign_node(const node_t* node)
{
    // Whatever comes deeper while sheetData is open lies inside it: a cell needs no look up.
    if (m_in_sheet_data && node_level(node) > sheet_data_level)
        return assign_sheet_data(node);
    const node_t* top = parent_level(node, 2);
    if (!top)
        return leave;
    if (element_is(top, "sheetData")) {
        if (node == top)
            m_in_sheet_data = !node->closed;
        return assign_sheet_data(node);
    }
    // The elements after the cells (merges first) find every cell in place.
    hand_over_deferred_();
    return assign_sheet_level_(node);
}

void assign_for_worktable::end_of_part()
{
    hand_over_deferred_();
}

void assign_for_worktable::hand_over_deferred_()
{
    if (m_deferred.empty())
        return;
    m_deferred.hand_over([this](const deferred_row_t& row) {
        apply_row_settings_(row.settings);
        if (!row.cells.cells.empty())
            m_worktable.add_cells_raw__(row.cells);
    });
    m_row_deferred = false;
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheet_level_(const node_t* node)
{
    return m_features.assign_node(node);
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheet_data(const node_t* node)
{
    // Names count only where they belong, so that an extension's "c" or "v" is no cell.
    switch (node_level(node)) {
    case sheet_data_level:
        // Its rows have been handed over one by one; nothing of it is needed any more.
        return erase;
    case row_level:
        return element_is(node, "row") ? assign_sheetData_row(node) : keep;
    case cell_level:
        return element_is(node, "c") ? assign_sheetData_c(node) : keep;
    case cell_child_level:
        if (element_is(node, "v"))
            return assign_sheetData_v(node);
        if (element_is(node, "f"))
            return assign_sheetData_f(node);
        if (element_is(node, "is"))
            return assign_sheetData_is(node);
        return keep;
    default:
        break;
    }
    if (m_row_active && m_inline_string_reader && element_is(parent_level(node, cell_child_level), "is"))
        return m_inline_string_reader->assign_node(node);
    return keep;
}

bool assign_for_worktable::full_load_() const
{
    return m_worktable.part_().full_load();
}

shared_xml_assignment::status_t assign_for_worktable::assign_sheetData_row(const node_t* node)
{
    if (first_delivery_(node))
        read_row_(node);
    if (!node->closed)
        return keep;
    m_row_active = false;
    flush_row_();
    return erase;
}

void assign_for_worktable::read_row_(const node_t* node)
{
    enum { r, customFormat, customHeight, collapsed, hidden, ph, thickBot, thickTop, ht, outlineLevel, s, count };
    std::array<const char*, count> values{"r",     "customFormat", "customHeight", "collapsed", "hidden", "ph",
                                          "thickBot", "thickTop", "ht",           "outlineLevel", "s"};
    get_attr_value(values.data(), count, node->first_attribute);

    // A row without r follows the one before it.
    const std::int32_t row = values[r] ? to_number<int>(values[r], true) : m_row_number + 1;
    if (!Limits::get().valid_row(row))
        throw loading_error("Cell(" + std::to_string(row) + ", 1) data error");
    m_row_number = row;
    m_last_column = 0;

    if (!full_load_()) {
        // An external workbook is read only where a reference reaches.
        const workbook_t* workbook = m_worktable.get_workbook_();
        const mta::document_model_access* access = m_worktable.get_doc_model_access();
        const range_t whole_row(row, Limits::get().first_col, row, Limits::get().last_col);
        const std::string_view sheet = workbook ? workbook->get_sheet_name(m_worktable.get_worksheet__()) : "";
        // The worktable takes its sheet's name only after loading; until then that is its name.
        const std::string_view grid = m_worktable.get_name().empty() ? sheet : m_worktable.get_name();
        if (!workbook || !access
            || !access->contains_ext_range(workbook->get_ext_doc_name(), sheet, grid, whole_row)) {
            m_row_active = false;
            return;
        }
    }
    m_row_active = true;

    using attr = mta::detail::row_attr_t;
    row_settings_t settings;
    settings.row = row;
    const auto flag = [&](const char* value, std::uint32_t bit) {
        if (value)
            settings.record.set(bit, string_to_boolean(value));
    };
    flag(values[customFormat], attr::custom_format);
    flag(values[customHeight], attr::custom_height);
    flag(values[hidden], attr::hidden);
    flag(values[ph], attr::phonetic);
    flag(values[thickTop], attr::thick_top);
    flag(values[thickBot], attr::thick_bottom);
    if (values[ht]) {
        settings.height = number_attr<double>(node, "ht", values[ht]);
        settings.record.set(attr::height_read, !settings.record.has(attr::custom_height));
    }
    if (values[outlineLevel])
        settings.outline_level = number_attr<int>(node, "outlineLevel", values[outlineLevel]);
    if (values[collapsed])
        settings.collapsed = string_to_boolean(values[collapsed]);
    if (values[s]) {
        const std::optional<unsigned short> style = number_attr<unsigned short>(node, "s", values[s]);
        const mta::style_manager_t* styles = m_worktable.get_style_manager();
        if (style && styles && styles->check_style_id(*style))
            settings.record.set_style_id(*style);
        else
            warn_style_(row, 1);
    }
    m_row_deferred = !m_deferred.empty() || row < m_last_handed_row;
    if (m_row_deferred) {
        m_deferred.add(settings);
        return;
    }
    apply_row_settings_(settings);
    m_last_handed_row = row;
}

void assign_for_worktable::apply_row_settings_(const row_settings_t& settings)
{
    const std::int32_t row = settings.row;
    if (settings.height)
        m_worktable.set_custom_row_height(row, row, *settings.height, mta::height_unit_enum::points);
    if (settings.outline_level)
        m_worktable.set_row_outline_level_(row, row, *settings.outline_level);
    // After the level, which it marks: the summary row of a collapsed group, often at level 0.
    if (settings.collapsed)
        m_worktable.get_row_outline().set_collapsed(row, *settings.collapsed);
    // A new table's rows carry no attributes: only rows with some need a record.
    if (settings.record.word != 0)
        m_worktable.set_row_attr_(row, row, settings.record);
}

void assign_for_worktable::flush_row_()
{
    if (!m_row.cells.empty()) {
        if (m_row_deferred)
            m_deferred.add_cells(m_row);
        else
            m_worktable.add_cells_raw__(m_row);
    }
    m_row.clear();
    m_row_texts.clear();
}

void assign_for_worktable::warn_style_(std::int32_t row, std::int32_t column)
{
    // One warning per part is enough to say that formatting fell back.
    if (m_style_warned)
        return;
    m_style_warned = true;
    runtime_message::get().add_msg("Cell(" + std::to_string(row) + ", " + std::to_string(column)
                                   + ") style out of range: format 0 used");
}

} // namespace xq
