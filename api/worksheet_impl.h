/*
 * Declares the worksheet handle that callers hold: an iWorksheet that is also an
 * api::handle_memory, and that enters itself in the handle registry as a worksheet when it is
 * built. It owns its worktable handle through m_worktable, and points without owning at its
 * workbook handle and at the model's worksheet_t. Its interface differs from the worktable
 * handle's. It adds the sheet's name, type and state, range shifts, and view, page-break and print
 * settings, and it leaves out the defined-name calls. A mutex of its own sits in a separately
 * allocated contents block, apart from the worktable handle's mutex.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "xqcells/iworksheet.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"

namespace xq {

// These are only named, not defined: this header holds them by reference, pointer or unique_ptr,
// so their headers need not be included here.
class iWorkbook_impl;
class iWorktable_impl;
class worksheet_t;

// One worksheet as a caller holds it. Cell-level operations go on unchanged to the handle of the
// sheet's active worktable; the sheet's identity, whole rows and columns, its view and its print
// settings are handled here. View, break and print operations take no lock: one thread at a time.
class iWorksheet_impl : public iWorksheet, public api::handle_memory {
public:
    // Both arguments are references, so neither can be null, and this handle owns neither.
    // get_iworkbook_impl dereferences m_workbook with no check, so the workbook handle must stay
    // alive as long as this one is used.
    iWorksheet_impl(iWorkbook_impl& workbook, worksheet_t& worksheet);
    // Declared without a body so that it is defined where iWorktable_impl is complete. Destroying
    // m_worktable's unique_ptr needs the full type, and a destructor defaulted inline would see
    // only the forward declaration.
    ~iWorksheet_impl() override;
    // Copying is off because m_registration is built from this object's address. Declaring the
    // copy members deleted also removes the implicit move, so a handle stays at the address it was
    // registered under.
    iWorksheet_impl(const iWorksheet_impl&) = delete;
    iWorksheet_impl& operator=(const iWorksheet_impl&) = delete;

    int min_row() const override;
    int min_col() const override;
    int max_row() const override;
    int max_col() const override;
    const char* name() const override;
    bool set_name(const char*) override;
    int sheet_type() const override;
    SheetStateEnum get_sheet_state() const override;
    int cell_type(int, int) const override;
    bool contains_formula(int, int) const override;
    bool contains_richtext(int, int) const override;
    double get_num(int, int) const override;
    const char* get_text(int, int) const override;
    bool get_boolean(int, int) const override;
    double get_datetime(int, int) const override;
    iRichtext* get_richtext(int, int) const override;
    const char* get_formula_expr(int, int) const override;
    ErrorCodeEnum get_error(int, int) const override;
    bool set_num(int, int, double) override;
    bool set_text(int, int, const char*) override;
    bool set_boolean(int, int, bool) override;
    bool set_datetime(int, int, double) override;
    bool set_richtext(int, int, iRichtext*) override;
    bool set_error(int, int, ErrorCodeEnum) override;
    bool set_formula(int, int, const char*) override;
    bool set_formula_num(int, int, double) override;
    bool set_formula_string(int, int, const char*) override;
    bool set_formula_boolean(int, int, bool) override;
    bool set_formula_datetime(int, int, double) override;
    bool set_formula_error(int, int, ErrorCodeEnum) override;
    void clear_contents(int, int, int, int) override;
    void set_cell_style(int, int, iStyle*) override;
    iStyle* cell_style(int, int) const override;
    iStyle* get_style(int, int) const override;
    void set_range_style(int, int, int, int, iStyle*) override;
    bool is_default_row_height(int, int) const override;
    bool get_custom_row_height(int, int, double*, RowHeightUnitEnum) const override;
    void set_custom_row_height(int, int, double, RowHeightUnitEnum) override;
    bool is_default_col_width(int, int) const override;
    bool get_custom_col_width(int, int, double*, ColWidthUnitEnum) const override;
    void set_custom_col_width(int, int, double, ColWidthUnitEnum) override;
    iStyle* row_style(int) const override;
    void remove_row_style(int) override;
    void set_row_style(int, int, iStyle*) override;
    iStyle* col_style(int) const override;
    void remove_col_style(int) override;
    void set_col_style(int, int, iStyle*) override;
    bool row_hidden(int) const override;
    void set_row_hidden(int, int, bool) override;
    bool col_hidden(int) const override;
    void set_col_hidden(int, int, bool) override;
    // These take two ints, while the worktable handle's insert_row, delete_row, insert_col and
    // delete_col take four.
    bool insert_row(int, int) override;
    bool delete_row(int, int) override;
    bool insert_col(int, int) override;
    bool delete_col(int, int) override;
    // iWorktable_impl declares no shift_range_* of its own, so these exist only at the sheet
    // level.
    bool shift_range_down(int, int, int, int) override;
    bool shift_range_up(int, int, int, int) override;
    bool shift_range_right(int, int, int, int) override;
    bool shift_range_left(int, int, int, int) override;
    void set_bg_picture(const char*) override;
    int add_cell_image(const char*, int, int, int, int) override;
    int add_image_with_two_cells(const char*, int, int, int, int, int, int, int, int) override;
    int add_image_with_one_cell(const char*, int, int, int, int, double, int, int) override;
    int add_absolute_image(const char*, int, int, int, int, double) override;
    int image_num() const override;
    int get_image_id(int) const override;
    int image_anchor_type(int) const override;
    bool get_anchored_cell(int, int*, int*) const override;
    bool get_absolute_coord(int, int*, int*) const override;
    void delete_image(int) override;
    void remove_image(int, int) override;
    void remove_absolute_image(int, int) override;
    bool first_data_cell(int*, int*) const override;
    bool last_data_cell(int*, int*) const override;
    int merged_num() const override;
    bool merged_range(int, int*, int*, int*, int*) const override;
    bool merge(int, int, int, int) override;
    bool unmerge(int, int) override;
    int tabledef_count() const override;
    const char* get_tabledef_name(int) const override;
    iTabledef* set_tabledef_name(int, const char*) override;
    iTabledef* get_tabledef(int) const override;
    iTabledef* get_tabledef_by_name(const char*) const override;
    iTabledef* add_tabledef(const char*, int, int, int, int) override;
    bool delete_tabledef(const char*) override;
    void group_rows(int, int, bool) override;
    void ungroup_rows(int, int) override;
    void group_cols(int, int, bool) override;
    void ungroup_cols(int, int) override;
    int row_outline_level(int, bool*) const override;
    int col_outline_level(int, bool*) const override;
    int max_row_outline_level() const override;
    int max_col_outline_level() const override;
    void delete_row_outline() override;
    void delete_col_outline() override;
    bool group_summary_below() const override;
    void set_group_summary_below(bool) override;
    bool group_summary_right() const override;
    void set_group_summary_right(bool) override;
    bool add_hyperlink(const char*, int, int, int, int) override;
    int hyperlink_num() const override;
    int hyperlink_index(int, int) const override;
    const char* hyperlink(int, int*, int*, int*, int*) const override;
    bool delete_hyperlink(int) override;
    bool is_protected() const override;
    bool protect(SheetProtectEnum, const char*) override;
    void unprotect() override;
    bool protect_range(int, int, int, int) override;
    bool set_editable_range(int, int, int, int) override;
    int editable_range_count() const override;
    const char* get_editable_range(int, int*, int*, int*, int*) const override;
    bool delete_editable_range(int) override;
    // Zoom, direction, view position, split and gridline display, like the break and print
    // settings below, have no counterpart on iWorktable_impl.
    int zoom() const override;
    void set_zoom(int) override;
    bool right_to_left() const override;
    void set_right_to_left(bool) override;
    void topleft_cell(int*, int*) const override;
    void set_topleft_cell(int, int) override;
    void active_cell(int*, int*) const override;
    void set_active_cell(int, int) override;
    void split_cell(int*, int*) const override;
    void set_split_cell(int, int) override;
    bool display_gridlines() const override;
    void set_display_gridlines(bool) override;
    int row_break_count() const override;
    int row_break(int) const override;
    bool set_row_break(int, bool) override;
    int col_break_count() const override;
    int col_break(int) const override;
    bool set_col_break(int, bool) override;
    bool print_gridlines() const override;
    void set_print_gridlines(bool) override;
    bool print_headings() const override;
    void set_print_headings(bool) override;
    bool h_centered_printing() const override;
    void set_h_centered_printing(bool) override;
    bool v_centered_printing() const override;
    void set_v_centered_printing(bool) override;
    double left_margin() const override;
    void set_left_margin(double) override;
    double right_margin() const override;
    void set_right_margin(double) override;
    double top_margin() const override;
    void set_top_margin(double) override;
    double bottom_margin() const override;
    void set_bottom_margin(double) override;
    double header_margin() const override;
    void set_header_margin(double) override;
    double footer_margin() const override;
    void set_footer_margin(double) override;
    int paper() const override;
    bool set_paper(int) override;
    int print_scale() const override;
    void set_print_scale(int) override;
    PageOrientEnum page_orientation() const override;
    void set_page_orientation(PageOrientEnum) override;
    PrintErrorEnum print_errors() const override;
    void set_print_errors(PrintErrorEnum) override;
    int fit_page_height() const override;
    void set_fit_page_height(int) override;
    int fit_page_width() const override;
    void set_fit_page_width(int) override;
    const char* page_header() const override;
    void set_page_header(const char*) override;
    const char* page_footer() const override;
    void set_page_footer(const char*) override;

    // The const and non-const overloads return the same object. Both assume m_workbook was set by
    // the constructor.
    iWorkbook_impl& get_iworkbook_impl() noexcept { return *m_workbook; }
    const iWorkbook_impl& get_iworkbook_impl() const noexcept { return *m_workbook; }
    // This is const yet returns a non-const reference, because a unique_ptr's constness does not
    // reach what it points to. Callers can therefore change the worktable handle through a const
    // sheet. It dereferences m_worktable without checking for null.
    iWorktable_impl& get_iworktable_impl() const noexcept { return *m_worktable; }
    std::string_view get_sheet_name() const;
    // Gives the worktable's table the sheet's new name, under the worktable handle's lock.
    void rename_table__(std::string_view name);

protected:
    // Reachable by a derived class, so that a test can watch what reaches the worktable.
    std::unique_ptr<iWorktable_impl> m_worktable;

private:
    // Freed with the handle: only the shell waits in the quarantine of released handles.
    struct contents {
        // This is not the worktable handle's mutex. The worktable's rename_table__ locks its own
        // mutex, not this one.
        std::mutex mutex;
    };
    // The default member initializer allocates this, so each constructed handle has its contents
    // without the constructor's init list naming it.
    std::unique_ptr<contents> m_contents = std::make_unique<contents>();
    // Owned by the document's model.
    worksheet_t* m_worksheet;
    // Set from the constructor's workbook reference. Nothing in this header changes it afterwards.
    iWorkbook_impl* m_workbook;
    // Declared last, so it is built after every other member and destroyed before any of them. The
    // registration therefore ends while m_contents and m_worktable are still alive; members are
    // destroyed in reverse order of declaration.
    api::handle_registration m_registration{this, api::handle_kind::worksheet};
};

} // namespace xq
