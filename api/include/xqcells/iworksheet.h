#pragma once

#include "xqcells/enum.h"

namespace xq {

class iRichtext;
class iStyle;
class iTabledef;

/** One worksheet: its identity, its cells through the active worktable, and its view and print settings.
 *  Code built against this class depends on the order of its operations. */
class iWorksheet {
public:
    /** \copydoc ::ws_min_row() */
    virtual int min_row() const = 0;
    /** \copydoc ::ws_min_col() */
    virtual int min_col() const = 0;
    /** \copydoc ::ws_max_row() */
    virtual int max_row() const = 0;
    /** \copydoc ::ws_max_col() */
    virtual int max_col() const = 0;
    /** \copydoc ::ws_name() */
    virtual const char* name() const = 0;
    /** \copydoc ::ws_set_name() */
    virtual bool set_name(const char* name) = 0;
    /** \copydoc ::ws_ws_type() */
    virtual int sheet_type() const = 0;
    /** \copydoc ::ws_get_ws_state() */
    virtual SheetStateEnum get_sheet_state() const = 0;
    /** \copydoc ::ws_cell_type() */
    virtual int cell_type(int row, int col) const = 0;
    /** \copydoc ::ws_contains_formula() */
    virtual bool contains_formula(int row, int col) const = 0;
    /** \copydoc ::ws_contains_richtext() */
    virtual bool contains_richtext(int row, int col) const = 0;
    /** \copydoc ::ws_get_num() */
    virtual double get_num(int row, int col) const = 0;
    /** \copydoc ::ws_get_text() */
    virtual const char* get_text(int row, int col) const = 0;
    /** \copydoc ::ws_get_boolean() */
    virtual bool get_boolean(int row, int col) const = 0;
    /** \copydoc ::ws_get_datetime() */
    virtual double get_datetime(int row, int col) const = 0;
    /** \copydoc ::ws_get_richtext() */
    virtual iRichtext* get_richtext(int row, int col) const = 0;
    /** \copydoc ::ws_get_formula_expr() */
    virtual const char* get_formula_expr(int row, int col) const = 0;
    /** \copydoc ::ws_get_error() */
    virtual ErrorCodeEnum get_error(int row, int col) const = 0;
    /** \copydoc ::ws_set_num() */
    virtual bool set_num(int row, int col, double value) = 0;
    /** \copydoc ::ws_set_text() */
    virtual bool set_text(int row, int col, const char* text) = 0;
    /** \copydoc ::ws_set_boolean() */
    virtual bool set_boolean(int row, int col, bool value) = 0;
    /** \copydoc ::ws_set_datetime() */
    virtual bool set_datetime(int row, int col, double serial) = 0;
    /** \copydoc ::ws_set_richtext() */
    virtual bool set_richtext(int row, int col, iRichtext* text) = 0;
    /** \copydoc ::ws_set_error() */
    virtual bool set_error(int row, int col, ErrorCodeEnum code) = 0;
    /** \copydoc ::ws_set_formula() */
    virtual bool set_formula(int row, int col, const char* formula) = 0;
    /** \copydoc ::ws_set_formula_num() */
    virtual bool set_formula_num(int row, int col, double value) = 0;
    /** \copydoc ::ws_set_formula_string() */
    virtual bool set_formula_string(int row, int col, const char* text) = 0;
    /** \copydoc ::ws_set_formula_boolean() */
    virtual bool set_formula_boolean(int row, int col, bool value) = 0;
    /** \copydoc ::ws_set_formula_datetime() */
    virtual bool set_formula_datetime(int row, int col, double serial) = 0;
    /** \copydoc ::ws_set_formula_error() */
    virtual bool set_formula_error(int row, int col, ErrorCodeEnum code) = 0;
    /** \copydoc ::ws_clear_contents() */
    virtual void clear_contents(int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_set_cell_style() */
    virtual void set_cell_style(int row, int col, iStyle* style) = 0;
    /** \copydoc ::ws_cell_style() */
    virtual iStyle* cell_style(int row, int col) const = 0;
    /** \copydoc ::ws_get_cell_style() */
    virtual iStyle* get_style(int row, int col) const = 0;
    /** \copydoc ::ws_set_range_style() */
    virtual void set_range_style(int first_row, int first_col, int last_row, int last_col, iStyle* style) = 0;
    /** \copydoc ::ws_is_default_row_height() */
    virtual bool is_default_row_height(int first, int last) const = 0;
    /** \copydoc ::ws_get_custom_row_height() */
    virtual bool get_custom_row_height(int first, int last, double* height, RowHeightUnitEnum unit) const = 0;
    /** \copydoc ::ws_set_custom_row_height() */
    virtual void set_custom_row_height(int first, int last, double height, RowHeightUnitEnum unit) = 0;
    /** \copydoc ::ws_is_default_col_width() */
    virtual bool is_default_col_width(int first, int last) const = 0;
    /** \copydoc ::ws_get_custom_col_width() */
    virtual bool get_custom_col_width(int first, int last, double* width, ColWidthUnitEnum unit) const = 0;
    /** \copydoc ::ws_set_custom_col_width() */
    virtual void set_custom_col_width(int first, int last, double width, ColWidthUnitEnum unit) = 0;
    /** \copydoc ::ws_row_style() */
    virtual iStyle* row_style(int row) const = 0;
    /** \copydoc ::ws_remove_row_style() */
    virtual void remove_row_style(int row) = 0;
    /** \copydoc ::ws_set_row_style() */
    virtual void set_row_style(int first, int last, iStyle* style) = 0;
    /** \copydoc ::ws_col_style() */
    virtual iStyle* col_style(int col) const = 0;
    /** \copydoc ::ws_remove_col_style() */
    virtual void remove_col_style(int col) = 0;
    /** \copydoc ::ws_set_col_style() */
    virtual void set_col_style(int first, int last, iStyle* style) = 0;
    /** \copydoc ::ws_row_hidden() */
    virtual bool row_hidden(int row) const = 0;
    /** \copydoc ::ws_set_row_hidden() */
    virtual void set_row_hidden(int first, int last, bool hidden) = 0;
    /** \copydoc ::ws_col_hidden() */
    virtual bool col_hidden(int col) const = 0;
    /** \copydoc ::ws_set_col_hidden() */
    virtual void set_col_hidden(int first, int last, bool hidden) = 0;
    /** \copydoc ::ws_insert_row() */
    virtual bool insert_row(int row, int count) = 0;
    /** \copydoc ::ws_delete_row() */
    virtual bool delete_row(int first, int last) = 0;
    /** \copydoc ::ws_insert_col() */
    virtual bool insert_col(int col, int count) = 0;
    /** \copydoc ::ws_delete_col() */
    virtual bool delete_col(int first, int last) = 0;
    /** \copydoc ::ws_shift_range_down() */
    virtual bool shift_range_down(int first_col, int last_col, int row, int count) = 0;
    /** \copydoc ::ws_shift_range_up() */
    virtual bool shift_range_up(int first_col, int last_col, int row, int count) = 0;
    /** \copydoc ::ws_shift_range_right() */
    virtual bool shift_range_right(int first_row, int last_row, int col, int count) = 0;
    /** \copydoc ::ws_shift_range_left() */
    virtual bool shift_range_left(int first_row, int last_row, int col, int count) = 0;
    /** \copydoc ::ws_set_bg_picture() */
    virtual void set_bg_picture(const char* file) = 0;
    /** \copydoc ::ws_add_cell_image() */
    virtual int add_cell_image(const char* file, int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_add_image_with_two_cells() */
    virtual int add_image_with_two_cells(const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset) = 0;
    /** \copydoc ::ws_add_image_with_one_cell() */
    virtual int add_image_with_one_cell(const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset) = 0;
    /** \copydoc ::ws_add_absolute_image() */
    virtual int add_absolute_image(const char* file, int x, int y, int width, int height, double scale) = 0;
    /** \copydoc ::ws_image_num() */
    virtual int image_num() const = 0;
    /** \copydoc ::ws_get_image_id() */
    virtual int get_image_id(int index) const = 0;
    /** \copydoc ::ws_image_anchor_type() */
    virtual int image_anchor_type(int id) const = 0;
    /** \copydoc ::ws_get_anchored_cell() */
    virtual bool get_anchored_cell(int id, int* row, int* col) const = 0;
    /** \copydoc ::ws_get_absolute_coord() */
    virtual bool get_absolute_coord(int id, int* x, int* y) const = 0;
    /** \copydoc ::ws_delete_image() */
    virtual void delete_image(int id) = 0;
    /** \copydoc ::ws_remove_image() */
    virtual void remove_image(int row, int col) = 0;
    /** \copydoc ::ws_remove_absolute_image() */
    virtual void remove_absolute_image(int x, int y) = 0;
    /** \copydoc ::ws_first_data_cell() */
    virtual bool first_data_cell(int* row, int* col) const = 0;
    /** \copydoc ::ws_last_data_cell() */
    virtual bool last_data_cell(int* row, int* col) const = 0;
    /** \copydoc ::ws_merged_num() */
    virtual int merged_num() const = 0;
    /** \copydoc ::ws_merged_range() */
    virtual bool merged_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    /** \copydoc ::ws_merge() */
    virtual bool merge(int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_unmerge() */
    virtual bool unmerge(int row, int col) = 0;
    /** \copydoc ::ws_tabledef_count() */
    virtual int tabledef_count() const = 0;
    /** \copydoc ::ws_get_tabledef_name() */
    virtual const char* get_tabledef_name(int index) const = 0;
    /** \copydoc ::ws_set_tabledef_name() Here the result is the table's new handle, or nullptr when refused. */
    virtual iTabledef* set_tabledef_name(int index, const char* name) = 0;
    /** \copydoc ::ws_get_tabledef() */
    virtual iTabledef* get_tabledef(int index) const = 0;
    /** \copydoc ::ws_get_tabledef_by_name() */
    virtual iTabledef* get_tabledef_by_name(const char* name) const = 0;
    /** \copydoc ::ws_add_tabledef() */
    virtual iTabledef* add_tabledef(const char* name, int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_delete_tabledef() */
    virtual bool delete_tabledef(const char* name) = 0;
    /** \copydoc ::ws_group_rows() */
    virtual void group_rows(int first, int last, bool collapsed) = 0;
    /** \copydoc ::ws_ungroup_rows() */
    virtual void ungroup_rows(int first, int last) = 0;
    /** \copydoc ::ws_group_cols() */
    virtual void group_cols(int first, int last, bool collapsed) = 0;
    /** \copydoc ::ws_ungroup_cols() */
    virtual void ungroup_cols(int first, int last) = 0;
    /** \copydoc ::ws_row_outline_level() */
    virtual int row_outline_level(int row, bool* collapsed) const = 0;
    /** \copydoc ::ws_col_outline_level() */
    virtual int col_outline_level(int col, bool* collapsed) const = 0;
    /** \copydoc ::ws_max_row_outline_level() */
    virtual int max_row_outline_level() const = 0;
    /** \copydoc ::ws_max_col_outline_level() */
    virtual int max_col_outline_level() const = 0;
    /** \copydoc ::ws_delete_row_outline() */
    virtual void delete_row_outline() = 0;
    /** \copydoc ::ws_delete_col_outline() */
    virtual void delete_col_outline() = 0;
    /** \copydoc ::ws_group_summary_below() */
    virtual bool group_summary_below() const = 0;
    /** \copydoc ::ws_set_group_summary_below() */
    virtual void set_group_summary_below(bool below) = 0;
    /** \copydoc ::ws_group_summary_right() */
    virtual bool group_summary_right() const = 0;
    /** \copydoc ::ws_set_group_summary_right() */
    virtual void set_group_summary_right(bool right) = 0;
    /** \copydoc ::ws_add_hyperlink() */
    virtual bool add_hyperlink(const char* location, int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_hyperlink_num() */
    virtual int hyperlink_num() const = 0;
    /** \copydoc ::ws_hyperlink_index() */
    virtual int hyperlink_index(int row, int col) const = 0;
    /** \copydoc ::ws_hyperlink() */
    virtual const char* hyperlink(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    /** \copydoc ::ws_delete_hyperlink() */
    virtual bool delete_hyperlink(int index) = 0;
    /** \copydoc ::ws_is_protected() */
    virtual bool is_protected() const = 0;
    /** \copydoc ::ws_protect() */
    virtual bool protect(SheetProtectEnum items, const char* password) = 0;
    /** \copydoc ::ws_unprotect() */
    virtual void unprotect() = 0;
    /** \copydoc ::ws_protect_range() */
    virtual bool protect_range(int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_set_editable_range() */
    virtual bool set_editable_range(int first_row, int first_col, int last_row, int last_col) = 0;
    /** \copydoc ::ws_editable_range_count() */
    virtual int editable_range_count() const = 0;
    /** \copydoc ::ws_get_editable_range() */
    virtual const char* get_editable_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    /** \copydoc ::ws_delete_editable_range() */
    virtual bool delete_editable_range(int index) = 0;
    /** \copydoc ::ws_zoom() */
    virtual int zoom() const = 0;
    /** \copydoc ::ws_set_zoom() */
    virtual void set_zoom(int zoom) = 0;
    /** \copydoc ::ws_right_to_left() */
    virtual bool right_to_left() const = 0;
    /** \copydoc ::ws_set_right_to_left() */
    virtual void set_right_to_left(bool on) = 0;
    /** \copydoc ::ws_topleft_cell() */
    virtual void topleft_cell(int* row, int* col) const = 0;
    /** \copydoc ::ws_set_topleft_cell() */
    virtual void set_topleft_cell(int row, int col) = 0;
    /** \copydoc ::ws_active_cell() */
    virtual void active_cell(int* row, int* col) const = 0;
    /** \copydoc ::ws_set_active_cell() */
    virtual void set_active_cell(int row, int col) = 0;
    /** \copydoc ::ws_split_cell() */
    virtual void split_cell(int* row, int* col) const = 0;
    /** \copydoc ::ws_set_split_cell() */
    virtual void set_split_cell(int row, int col) = 0;
    /** \copydoc ::ws_display_gridlines() */
    virtual bool display_gridlines() const = 0;
    /** \copydoc ::ws_set_display_gridlines() */
    virtual void set_display_gridlines(bool on) = 0;
    /** \copydoc ::ws_row_break_count() */
    virtual int row_break_count() const = 0;
    /** \copydoc ::ws_row_break() */
    virtual int row_break(int index) const = 0;
    /** \copydoc ::ws_set_row_break() */
    virtual bool set_row_break(int row, bool on) = 0;
    /** \copydoc ::ws_col_break_count() */
    virtual int col_break_count() const = 0;
    /** \copydoc ::ws_col_break() */
    virtual int col_break(int index) const = 0;
    /** \copydoc ::ws_set_col_break() */
    virtual bool set_col_break(int col, bool on) = 0;
    /** \copydoc ::ws_print_gridlines() */
    virtual bool print_gridlines() const = 0;
    /** \copydoc ::ws_set_print_gridlines() */
    virtual void set_print_gridlines(bool on) = 0;
    /** \copydoc ::ws_print_headings() */
    virtual bool print_headings() const = 0;
    /** \copydoc ::ws_set_print_headings() */
    virtual void set_print_headings(bool on) = 0;
    /** \copydoc ::ws_h_centered_printing() */
    virtual bool h_centered_printing() const = 0;
    /** \copydoc ::ws_set_h_centered_printing() */
    virtual void set_h_centered_printing(bool on) = 0;
    /** \copydoc ::ws_v_centered_printing() */
    virtual bool v_centered_printing() const = 0;
    /** \copydoc ::ws_set_v_centered_printing() */
    virtual void set_v_centered_printing(bool on) = 0;
    /** \copydoc ::ws_left_margin() */
    virtual double left_margin() const = 0;
    /** \copydoc ::ws_set_left_margin() */
    virtual void set_left_margin(double margin) = 0;
    /** \copydoc ::ws_right_margin() */
    virtual double right_margin() const = 0;
    /** \copydoc ::ws_set_right_margin() */
    virtual void set_right_margin(double margin) = 0;
    /** \copydoc ::ws_top_margin() */
    virtual double top_margin() const = 0;
    /** \copydoc ::ws_set_top_margin() */
    virtual void set_top_margin(double margin) = 0;
    /** \copydoc ::ws_bottom_margin() */
    virtual double bottom_margin() const = 0;
    /** \copydoc ::ws_set_bottom_margin() */
    virtual void set_bottom_margin(double margin) = 0;
    /** \copydoc ::ws_header_margin() */
    virtual double header_margin() const = 0;
    /** \copydoc ::ws_set_header_margin() */
    virtual void set_header_margin(double margin) = 0;
    /** \copydoc ::ws_footer_margin() */
    virtual double footer_margin() const = 0;
    /** \copydoc ::ws_set_footer_margin() */
    virtual void set_footer_margin(double margin) = 0;
    /** \copydoc ::ws_paper() */
    virtual int paper() const = 0;
    /** \copydoc ::ws_set_paper() */
    virtual bool set_paper(int paper) = 0;
    /** \copydoc ::ws_print_scale() */
    virtual int print_scale() const = 0;
    /** \copydoc ::ws_set_print_scale() */
    virtual void set_print_scale(int scale) = 0;
    /** \copydoc ::ws_page_orientation() */
    virtual PageOrientEnum page_orientation() const = 0;
    /** \copydoc ::ws_set_page_orientation() */
    virtual void set_page_orientation(PageOrientEnum orientation) = 0;
    /** \copydoc ::ws_print_errors() */
    virtual PrintErrorEnum print_errors() const = 0;
    /** \copydoc ::ws_set_print_errors() */
    virtual void set_print_errors(PrintErrorEnum way) = 0;
    /** \copydoc ::ws_fit_page_height() */
    virtual int fit_page_height() const = 0;
    /** \copydoc ::ws_set_fit_page_height() */
    virtual void set_fit_page_height(int pages) = 0;
    /** \copydoc ::ws_fit_page_width() */
    virtual int fit_page_width() const = 0;
    /** \copydoc ::ws_set_fit_page_width() */
    virtual void set_fit_page_width(int pages) = 0;
    /** \copydoc ::ws_page_header() */
    virtual const char* page_header() const = 0;
    /** \copydoc ::ws_set_page_header() */
    virtual void set_page_header(const char* text) = 0;
    /** \copydoc ::ws_page_footer() */
    virtual const char* page_footer() const = 0;
    /** \copydoc ::ws_set_page_footer() */
    virtual void set_page_footer(const char* text) = 0;

protected:
    /** Not for callers: a worksheet goes with its sheet or its document. */
    virtual ~iWorksheet() = default;
};

} // namespace xq
