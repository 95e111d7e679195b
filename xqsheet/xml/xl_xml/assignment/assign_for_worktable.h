#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mta/table/cell/imported_row_cells.h"
#include "xqsheet/xml/xl_xml/assignment/deferred_rows.h"
#include "mta/types/error_value_enum.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_strings_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"
#include "xqsheet/xml/xl_xml/assignment/worktable_feature_reader.h"

namespace xq {

class shared_string_table_t;
class worktable_t;

// Reads a worksheet's cells into its worktable: each row is collected cell by cell and handed
// to the table whole when the row ends. The other top-level elements go on to the sheet-level
// readers.
class assign_for_worktable final : public shared_xml_assignment, public component_reader_t {
public:
    // Handled, and the node stays in the parser's tree: cells and values keep their text there
    // until their row has been handed over.
    static constexpr status_t keep = static_cast<status_t>(0);

    explicit assign_for_worktable(worktable_t& worktable);
    ~assign_for_worktable() override;

    status_t assign_node(const node_t* node) override;
    void end_of_part() override;

    status_t assign_sheet_data(const node_t* node);
    status_t assign_sheetData_row(const node_t* node);
    status_t assign_sheetData_c(const node_t* node);
    status_t assign_sheetData_v(const node_t* node);
    status_t assign_sheetData_f(const node_t* node);
    status_t assign_sheetData_is(const node_t* node);

    // The error value of an error text; opendoc_error "Illegal error message string." for others.
    static mta::error_value_enum get_err_type(const char* text);

private:
    // What the cell's `t` declares its value to be.
    enum class declared_type : std::uint8_t { none, number, boolean, shared_string, inline_string, str, date, error };

    // Every node outside sheetData comes here: this is where the reader of the sheet-level
    // elements (cols, mergeCells, hyperlinks, ...) takes them. Answered leave, they go on to the
    // worksheet settings reader.
    status_t assign_sheet_level_(const node_t* node);

    void read_row_(const node_t* node);
    void apply_row_settings_(const row_settings_t& settings);
    void flush_row_();
    void hand_over_deferred_();
    void warn_style_(std::int32_t row, std::int32_t column);
    void read_cell_attributes_(const node_t* node);
    // Places the cell: its `r`, or the column after the previous cell of the row.
    void read_cell_position_(const char* reference);
    std::int32_t read_cell_style_(const char* text);
    // Converts the value text by the declared type and appends the cell to the row.
    void finish_cell_();
    void set_value_();
    // Both take the value text without its surrounding blanks.
    void set_number_(std::string_view number);
    void set_shared_string_(std::string_view text);
    // A known error code, or the nearest error with a warning.
    void set_error_(std::string_view text);
    void set_date_(std::string_view text);
    // A text that lives until the row is handed over.
    std::string_view keep_text_(std::string text);
    [[noreturn]] void data_error_() const;
    bool full_load_() const;

    worktable_t& m_worktable;
    worktable_feature_reader_t m_features;
    mta::cell_raw_t m_cell;
    mta::imported_row_cells m_row;
    // Rows after one of a higher number, whether the current row is one of them, and the
    // highest row handed over so far.
    deferred_rows m_deferred;
    bool m_row_deferred = false;
    std::int32_t m_last_handed_row = 0;
    bool m_row_active = false;
    // Between sheetData's start and its end.
    bool m_in_sheet_data = false;
    std::unique_ptr<assign_for_shared_string_table_t> m_inline_string_reader;

    // The row element being read, and the column of its last cell.
    std::int32_t m_row_number = 0;
    std::int32_t m_last_column = 0;
    // What the current cell holds besides its attributes.
    declared_type m_declared = declared_type::none;
    const char* m_value_text = nullptr;
    bool m_has_value_element = false;
    bool m_has_formula = false;
    bool m_has_inline_string = false;
    std::int32_t m_inline_id = 0;
    // The workbook's shared strings, found at the first cell that names one.
    const shared_string_table_t* m_strings = nullptr;
    // Decoded and converted texts of the current row.
    std::deque<std::string> m_row_texts;
    bool m_style_warned = false;

    // The masters of the shared formulas met so far, which give their followers their text.
    struct shared_master {
        std::string text;
        std::int32_t row = 0;
        std::int32_t col = 0;
    };
    std::unordered_map<std::int32_t, shared_master> m_shared_masters;
};

} // namespace xq
