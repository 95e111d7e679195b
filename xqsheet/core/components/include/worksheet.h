#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/include/rect.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/worksheet_data.h"

namespace xq {

// The component of a worksheet part: the sheet-level records of one sheet and the worktables
// that carry its cells, one of them active.
class worksheet_t : public component_base_t {
public:
    explicit worksheet_t(xml_part_t& part);
    ~worksheet_t() override;

    virtual void Update(context_t& context);
    bool after_loading__();

    std::string_view get_name() const;

    worktable_t* add_worktable(const Rect<std::int64_t>& rect);
    worktable_t* get_active_worktable() const noexcept { return m_active_worktable; }
    // The worktable a grid-entity package reads from its own part.
    void set_active_worktable__(worktable_t* worktable) noexcept { m_active_worktable = worktable; }
    worktable_t* get_worktable(std::string_view name) const;
    // Worktables are found by name only.
    worktable_t* get_worktable(std::uint64_t position) const;
    void set_table_name__(std::string_view name);
    const char* get_table_name__(const char* relationship_id) const;
    std::uint64_t get_link_size() const;
    // Whether this worktable is one the worksheet created.
    bool owns_worktable(const worktable_t* worktable) const;

    bool is_hidden() const;
    void set_hidden(std::int32_t state);

    // Sheet views: zoom and right-to-left belong to the first view of workbook view 0, the
    // rest to the first view. Getters report a stored 0 row or column as 1; null outputs are
    // skipped. Setters refuse a cell outside the sheet with "Invalid cell coordinate.".
    std::int32_t zoom() const;
    void set_zoom(std::int32_t zoom);
    bool right_to_left() const;
    void set_right_to_left(bool on);
    bool display_lines() const;
    void set_display_lines(bool on);
    void topleft_cell(std::int32_t* row, std::int32_t* col) const;
    void set_topleft_cell(std::int32_t row, std::int32_t col);
    void active_cell(std::int32_t* row, std::int32_t* col) const;
    void set_active_cell(std::int32_t row, std::int32_t col);
    void split_cell(std::int32_t* row, std::int32_t* col) const;
    void set_split(std::int32_t row, std::int32_t col);

    // Manual page breaks, counted in the order of the break maps; a break before 1-based row
    // r is kept under r - 1. Setting one needs an active worktable.
    std::uint64_t row_break_count() const noexcept { return m_data.row_breaks.size(); }
    std::uint64_t col_break_count() const noexcept { return m_data.col_breaks.size(); }
    std::int32_t row_break(std::int64_t position) const;
    std::int32_t col_break(std::int64_t position) const;
    bool set_row_break(std::int32_t row, bool on);
    bool set_col_break(std::int32_t col, bool on);

    bool print_gridlines() const noexcept;
    void set_print_gridlines(bool on) noexcept;
    bool print_headings() const noexcept { return m_data.print.headings; }
    void set_print_headings(bool on) noexcept { m_data.print.headings = on; }
    bool h_centered_printing() const noexcept { return m_data.print.horizontalCentered; }
    void set_h_centered_printing(bool on) noexcept { m_data.print.horizontalCentered = on; }
    bool v_centered_printing() const noexcept { return m_data.print.verticalCentered; }
    void set_v_centered_printing(bool on) noexcept { m_data.print.verticalCentered = on; }

    // Margins in inches; a negative one (or NaN) is stored as 0.
    double left_margin() const noexcept { return m_data.margins.left; }
    double right_margin() const noexcept { return m_data.margins.right; }
    double top_margin() const noexcept { return m_data.margins.top; }
    double bottom_margin() const noexcept { return m_data.margins.bottom; }
    double header_margin() const noexcept { return m_data.margins.header; }
    double footer_margin() const noexcept { return m_data.margins.footer; }
    void set_left_margin(double value) noexcept { m_data.margins.left = margin_value_(value); }
    void set_right_margin(double value) noexcept { m_data.margins.right = margin_value_(value); }
    void set_top_margin(double value) noexcept { m_data.margins.top = margin_value_(value); }
    void set_bottom_margin(double value) noexcept { m_data.margins.bottom = margin_value_(value); }
    void set_header_margin(double value) noexcept { m_data.margins.header = margin_value_(value); }
    void set_footer_margin(double value) noexcept { m_data.margins.footer = margin_value_(value); }

    // Page setup. Out-of-range values are ignored silently, except a paper id, which is
    // refused with a message.
    std::int32_t paper() const noexcept { return m_data.setup.paperSize; }
    bool set_paper(std::int32_t id);
    // A custom paper size: paper id 0 with both lengths in the given unit.
    void set_paper_size(double height, double width, std::int32_t unit) noexcept;
    std::int32_t print_scale() const noexcept { return m_data.setup.scale; }
    void set_print_scale(std::int32_t scale) noexcept;
    std::int32_t print_orientation() const noexcept { return m_data.setup.orientation; }
    void set_print_orientation(std::int32_t value) noexcept { m_data.setup.orientation = value; }
    std::int32_t print_comments() const noexcept { return m_data.setup.cellComments; }
    void set_print_comments(std::int32_t value) noexcept { m_data.setup.cellComments = value; }
    std::int32_t print_errors() const noexcept { return m_data.setup.errors; }
    void set_print_errors(std::int32_t value) noexcept { m_data.setup.errors = value; }
    std::int32_t page_order() const noexcept { return m_data.setup.pageOrder; }
    void set_page_order(std::int32_t value) noexcept { m_data.setup.pageOrder = value; }
    bool black_white_printing() const noexcept { return m_data.setup.blackAndWhite; }
    void set_black_white_printing(bool on) noexcept { m_data.setup.blackAndWhite = on; }
    bool draft_printing() const noexcept { return m_data.setup.draft; }
    void set_draft_printing(bool on) noexcept { m_data.setup.draft = on; }
    bool use_printer_defaults() const noexcept { return m_data.setup.usePrinterDefaults; }
    void set_use_printer_defaults(bool on) noexcept { m_data.setup.usePrinterDefaults = on; }
    std::int32_t print_copies() const noexcept { return m_data.setup.copies; }
    void set_print_copies(std::int32_t value) noexcept { store_at_least_(m_data.setup.copies, value, 1); }
    std::int32_t first_page_number() const noexcept { return m_data.setup.firstPageNumber; }
    void set_first_page_number(std::int32_t value) noexcept { store_at_least_(m_data.setup.firstPageNumber, value, 1); }
    // Fitting the printout to pages tall (h) and wide (v), 0 leaving that direction free. Setting
    // either count asks for fitting, which the active worktable's sheet properties carry as
    // fitToPage; a negative count is refused with a message. A print scale turns fitting off,
    // as choosing a scale does in spreadsheet programs.
    std::int32_t h_pages_fit() const noexcept { return m_data.setup.fitToHeight; }
    bool set_h_pages_fit(std::int32_t value);
    std::int32_t v_pages_fit() const noexcept { return m_data.setup.fitToWidth; }
    bool set_v_pages_fit(std::int32_t value);
    bool fit_to_page() const noexcept;
    std::uint32_t h_print_dpi() const noexcept { return m_data.setup.horizontalDpi; }
    void set_h_print_dpi(std::uint32_t value) noexcept { store_at_least_(m_data.setup.horizontalDpi, value, 72); }
    std::uint32_t v_print_dpi() const noexcept { return m_data.setup.verticalDpi; }
    void set_v_print_dpi(std::uint32_t value) noexcept { store_at_least_(m_data.setup.verticalDpi, value, 72); }

    // The odd-page header and footer; codes in the text are not examined. A text past 255
    // characters is refused with a message.
    const std::string& page_header() const noexcept { return m_data.header_and_footer.oddHeader; }
    bool set_page_header(std::string_view text);
    const std::string& page_footer() const noexcept { return m_data.header_and_footer.oddFooter; }
    bool set_page_footer(std::string_view text);

    worksheet_data_t& data() noexcept { return m_data; }
    const worksheet_data_t& data() const noexcept { return m_data; }

private:
    // The worktable children of the worksheet part, in child order.
    template <class F>
    void for_each_worktable_(F&& visit) const;
    // The first view of workbook view 0, or null.
    sheet_view* workbook_view_();
    const sheet_view* workbook_view_() const;
    // The first view, made when there is none.
    sheet_view& first_view_();
    static double margin_value_(double value) noexcept;
    // A value below least is ignored (a resolution below 72 dots per inch is no printer's).
    template <typename T>
    static void store_at_least_(T& field, std::type_identity_t<T> value, std::type_identity_t<T> least) noexcept
    {
        if (value >= least)
            field = value;
    }
    bool store_pages_fit_(std::int32_t& field, std::int32_t value);
    void set_fit_to_page_(bool on);
    // The last 0-based row (or column) a page break spans.
    std::int32_t span_(bool rows) const;

    worksheet_data_t m_data;
    worktable_t* m_active_worktable = nullptr;
};

} // namespace xq
