#pragma once

/* The C interface of libxqcells.
 *
 * Every handle is an opaque pointer owned by the library. A function given a null, released or
 * wrong-kind handle returns its neutral result (NULL, 0, false, -1 or 0.0) and leaves
 * "Invalid or released handle." as the last message. After any failed call, run_msg() tells why.
 *
 * Flags and truth results are int: any non-zero argument means true, and a truth result is
 * exactly 1 or 0. Colours are unsigned long ARGB values (alpha in bits 24 to 31). Rows and
 * columns count from 1; indexes of sheets, names, runs and table columns from 0.
 */

#include <stdbool.h>
#include <wchar.h>

#include "xqcells/enum.h"
#include "xqcells/export.h"
#include "xqcells/xqcells_version.h"

#ifdef __cplusplus

#include "xqcells/idocument.h"
#include "xqcells/icsv_policy.h"
#include "xqcells/iworkbook.h"
#include "xqcells/iworksheet.h"
#include "xqcells/istyle.h"
#include "xqcells/irichtext.h"
#include "xqcells/itabledef.h"

typedef xq::iDocument xq_document;
typedef xq::iCSVPolicy xq_csv_policy;
typedef xq::iWorkbook xq_workbook;
typedef xq::iWorksheet xq_worksheet;
typedef xq::iStyle xq_style;
typedef xq::iRichtext xq_richtext;
typedef xq::iTabledef xq_tabledef;

extern "C" {
#else

typedef struct xq_document xq_document;
typedef struct xq_csv_policy xq_csv_policy;
typedef struct xq_workbook xq_workbook;
typedef struct xq_worksheet xq_worksheet;
typedef struct xq_style xq_style;
typedef struct xq_richtext xq_richtext;
typedef struct xq_tabledef xq_tabledef;
#endif

/* Entry points. Each pair names one function twice. */
XQ_API xq_document* create_document(void);
XQ_API xq_document* doc_create(void);
/* Loads a package file; a file already open (by exactly this path) is refused. */
XQ_API xq_document* load_document(const char* path);
XQ_API xq_document* doc_load(const char* path);
/* A CSV policy is held by the library until load_csv takes it. */
XQ_API xq_csv_policy* create_csv_policy(void);
XQ_API xq_csv_policy* doc_create_csv_policy(void);
/* With a NULL policy the defaults apply, and the file's first record is dropped as a header. */
XQ_API xq_document* load_csv(const char* path, const xq_csv_policy* policy);
XQ_API xq_document* doc_load_csv(const char* path, const xq_csv_policy* policy);

/* Documents. */
XQ_API xq_workbook* doc_get_workbook(xq_document* doc);
XQ_API int doc_save(xq_document* doc, const char* path);
XQ_API int doc_save_to_csv(xq_document* doc, const char* path);
XQ_API void doc_release(xq_document* doc);

/* CSV policies. */
XQ_API char get_delimiter(xq_csv_policy* policy);
XQ_API bool set_delimiter(xq_csv_policy* policy, char delimiter);
XQ_API char get_quote(xq_csv_policy* policy);
XQ_API void set_quote(xq_csv_policy* policy, char quote);
XQ_API void set_no_quote(xq_csv_policy* policy);
XQ_API bool is_quote_enabled(xq_csv_policy* policy);
XQ_API void add_trim_char(xq_csv_policy* policy, char trim);
XQ_API void clear_trim_chars(xq_csv_policy* policy);
XQ_API void ignore_column(xq_csv_policy* policy, int column);
XQ_API char decimal_symbol(xq_csv_policy* policy);
XQ_API void set_decimal_symbol(xq_csv_policy* policy, char symbol);
XQ_API char thousand_separator(xq_csv_policy* policy);
XQ_API void set_thousand_separator(xq_csv_policy* policy, char separator);
XQ_API int group_size(xq_csv_policy* policy);
XQ_API void set_group_size(xq_csv_policy* policy, int size);
XQ_API const char* currency_sign(xq_csv_policy* policy);
XQ_API void set_currency_sign(xq_csv_policy* policy, const char* sign);
XQ_API const char* datetime_format(xq_csv_policy* policy);
XQ_API void set_datetime_format(xq_csv_policy* policy, const char* format);

/* Workbooks. */
XQ_API int wb_is_date1904(xq_workbook* wb);
XQ_API void wb_set_date1904(xq_workbook* wb, int on);
XQ_API int wb_is_a1_ref_mode(xq_workbook* wb);
XQ_API void wb_set_a1_ref_mode(xq_workbook* wb, int on);
XQ_API CalcTypeEnum wb_get_calc_mode(xq_workbook* wb);
XQ_API void wb_set_calc_mode(xq_workbook* wb, CalcTypeEnum type);
XQ_API xq_worksheet* wb_add_worksheet(xq_workbook* wb, const char* name);
XQ_API xq_worksheet* wb_insert_worksheet(xq_workbook* wb, int index, const char* name);
XQ_API void wb_delete_sheet(xq_workbook* wb, int index);
XQ_API int wb_sheet_count(xq_workbook* wb);
XQ_API xq_worksheet* wb_get_sheet(xq_workbook* wb, int index);
XQ_API int wb_sheet_type(xq_workbook* wb, int index);
XQ_API SheetStateEnum wb_get_sheet_state(xq_workbook* wb, int index);
XQ_API void wb_set_sheet_state(xq_workbook* wb, int index, SheetStateEnum state);
XQ_API const char* wb_sheet_name(xq_workbook* wb, int index);
XQ_API void wb_rename_sheet(xq_workbook* wb, int index, const char* name);
XQ_API int wb_get_active_sheet(xq_workbook* wb);
XQ_API int wb_set_active_sheet(xq_workbook* wb, int index);
XQ_API void wb_shift_sheet(xq_workbook* wb, int from, int to);
XQ_API int wb_set_defined_name(xq_workbook* wb, const char* name, const char* expression, const char* local_sheet);
XQ_API int wb_defined_name_num(xq_workbook* wb);
XQ_API const char* wb_get_defined_name(xq_workbook* wb, int index, int* is_local);
XQ_API const char* wb_get_local_name(xq_workbook* wb, int index);
XQ_API const char* wb_get_defined_name_expr(xq_workbook* wb, int index);
XQ_API void wb_delete_defined_name(xq_workbook* wb, int index);
XQ_API xq_style* wb_get_named_style(xq_workbook* wb, const char* name);
XQ_API xq_style* wb_add_custom_style(xq_workbook* wb, const char* name, xq_style* style);
XQ_API int wb_modify_named_style(xq_workbook* wb, const char* name, xq_style* style);
XQ_API xq_style* wb_make_normal_style(xq_workbook* wb);
XQ_API xq_richtext* wb_make_richtext(xq_workbook* wb);

/* Worksheets. */
XQ_API int ws_min_row(xq_worksheet* ws);
XQ_API int ws_max_row(xq_worksheet* ws);
XQ_API int ws_min_col(xq_worksheet* ws);
XQ_API int ws_max_col(xq_worksheet* ws);
XQ_API const char* ws_name(xq_worksheet* ws);
XQ_API int ws_set_name(xq_worksheet* ws, const char* name);
XQ_API int ws_ws_type(xq_worksheet* ws);
XQ_API SheetStateEnum ws_get_ws_state(xq_worksheet* ws);
XQ_API int ws_cell_type(xq_worksheet* ws, int row, int col);
XQ_API int ws_contains_formula(xq_worksheet* ws, int row, int col);
XQ_API int ws_contains_richtext(xq_worksheet* ws, int row, int col);
XQ_API double ws_get_num(xq_worksheet* ws, int row, int col);
XQ_API const char* ws_get_text(xq_worksheet* ws, int row, int col);
XQ_API int ws_get_boolean(xq_worksheet* ws, int row, int col);
XQ_API double ws_get_datetime(xq_worksheet* ws, int row, int col);
XQ_API xq_richtext* ws_get_richtext(xq_worksheet* ws, int row, int col);
XQ_API const char* ws_get_formula_expr(xq_worksheet* ws, int row, int col);
XQ_API ErrorCodeEnum ws_get_error(xq_worksheet* ws, int row, int col);
XQ_API int ws_set_num(xq_worksheet* ws, int row, int col, double value);
XQ_API int ws_set_text(xq_worksheet* ws, int row, int col, const char* text);
XQ_API int ws_set_boolean(xq_worksheet* ws, int row, int col, int value);
XQ_API int ws_set_datetime(xq_worksheet* ws, int row, int col, double serial);
XQ_API int ws_set_richtext(xq_worksheet* ws, int row, int col, xq_richtext* text);
XQ_API int ws_set_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code);
XQ_API int ws_set_formula(xq_worksheet* ws, int row, int col, const char* formula);
XQ_API int ws_set_formula_num(xq_worksheet* ws, int row, int col, double value);
XQ_API int ws_set_formula_string(xq_worksheet* ws, int row, int col, const char* text);
XQ_API int ws_set_formula_boolean(xq_worksheet* ws, int row, int col, int value);
XQ_API int ws_set_formula_datetime(xq_worksheet* ws, int row, int col, double serial);
XQ_API int ws_set_formula_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code);
XQ_API void ws_clear_contents(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
XQ_API void ws_set_cell_style(xq_worksheet* ws, int row, int col, xq_style* style);
XQ_API xq_style* ws_cell_style(xq_worksheet* ws, int row, int col);
XQ_API xq_style* ws_get_cell_style(xq_worksheet* ws, int row, int col);
XQ_API void ws_set_range_style(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col, xq_style* style);
XQ_API int ws_is_default_row_height(xq_worksheet* ws, int first, int last);
XQ_API int ws_get_custom_row_height(xq_worksheet* ws, int first, int last, double* height, RowHeightUnitEnum unit);
XQ_API void ws_set_custom_row_height(xq_worksheet* ws, int first, int last, double height, RowHeightUnitEnum unit);
XQ_API int ws_is_default_col_width(xq_worksheet* ws, int first, int last);
XQ_API int ws_get_custom_col_width(xq_worksheet* ws, int first, int last, double* width, ColWidthUnitEnum unit);
XQ_API void ws_set_custom_col_width(xq_worksheet* ws, int first, int last, double width, ColWidthUnitEnum unit);
XQ_API xq_style* ws_row_style(xq_worksheet* ws, int row);
XQ_API void ws_remove_row_style(xq_worksheet* ws, int row);
XQ_API void ws_set_row_style(xq_worksheet* ws, int first, int last, xq_style* style);
XQ_API xq_style* ws_col_style(xq_worksheet* ws, int col);
XQ_API void ws_remove_col_style(xq_worksheet* ws, int col);
XQ_API void ws_set_col_style(xq_worksheet* ws, int first, int last, xq_style* style);
XQ_API int ws_row_hidden(xq_worksheet* ws, int row);
XQ_API void ws_set_row_hidden(xq_worksheet* ws, int first, int last, int hidden);
XQ_API int ws_col_hidden(xq_worksheet* ws, int col);
XQ_API void ws_set_col_hidden(xq_worksheet* ws, int first, int last, int hidden);
XQ_API int ws_insert_row(xq_worksheet* ws, int row, int count);
XQ_API int ws_delete_row(xq_worksheet* ws, int first, int last);
XQ_API int ws_insert_col(xq_worksheet* ws, int col, int count);
XQ_API int ws_delete_col(xq_worksheet* ws, int first, int last);
XQ_API int ws_shift_range_down(xq_worksheet* ws, int first_col, int last_col, int row, int count);
XQ_API int ws_shift_range_up(xq_worksheet* ws, int first_col, int last_col, int row, int count);
XQ_API int ws_shift_range_right(xq_worksheet* ws, int first_row, int last_row, int col, int count);
XQ_API int ws_shift_range_left(xq_worksheet* ws, int first_row, int last_row, int col, int count);
/* Pictures. Rows and columns count from 1. Every position, size and offset is in pixels at 96
 * per inch (9525 EMU each): the x, y, width and height of ws_add_absolute_image,
 * ws_get_absolute_coord and ws_remove_absolute_image, the width, height and offsets of
 * ws_add_image_with_one_cell. A width and height of 0 take the picture's own pixel size times
 * scale. ws_add_cell_image and ws_add_image_with_two_cells stretch the picture over the cells
 * from the first to the last, whole; the four offsets of the latter are taken and not used. */
XQ_API void ws_set_bg_picture(xq_worksheet* ws, const char* file);
XQ_API int ws_add_cell_image(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_add_image_with_two_cells(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset);
XQ_API int ws_add_image_with_one_cell(xq_worksheet* ws, const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset);
XQ_API int ws_add_absolute_image(xq_worksheet* ws, const char* file, int x, int y, int width, int height, double scale);
XQ_API int ws_image_num(xq_worksheet* ws);
XQ_API int ws_get_image_id(xq_worksheet* ws, int index);
XQ_API int ws_image_anchor_type(xq_worksheet* ws, int id);
XQ_API int ws_get_anchored_cell(xq_worksheet* ws, int id, int* row, int* col);
XQ_API int ws_get_absolute_coord(xq_worksheet* ws, int id, int* x, int* y);
XQ_API void ws_delete_image(xq_worksheet* ws, int id);
XQ_API void ws_remove_image(xq_worksheet* ws, int row, int col);
XQ_API void ws_remove_absolute_image(xq_worksheet* ws, int x, int y);
XQ_API int ws_first_data_cell(xq_worksheet* ws, int* row, int* col);
XQ_API int ws_last_data_cell(xq_worksheet* ws, int* row, int* col);
XQ_API int ws_merged_num(xq_worksheet* ws);
XQ_API int ws_merged_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
XQ_API int ws_merge(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_unmerge(xq_worksheet* ws, int row, int col);
XQ_API int ws_tabledef_count(xq_worksheet* ws);
XQ_API const char* ws_get_tabledef_name(xq_worksheet* ws, int index);
XQ_API int ws_set_tabledef_name(xq_worksheet* ws, int index, const char* name);
XQ_API xq_tabledef* ws_get_tabledef(xq_worksheet* ws, int index);
XQ_API xq_tabledef* ws_get_tabledef_by_name(xq_worksheet* ws, const char* name);
XQ_API xq_tabledef* ws_add_tabledef(xq_worksheet* ws, const char* name, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_delete_tabledef(xq_worksheet* ws, const char* name);
XQ_API void ws_group_rows(xq_worksheet* ws, int first, int last, int collapsed);
XQ_API void ws_ungroup_rows(xq_worksheet* ws, int first, int last);
XQ_API void ws_group_cols(xq_worksheet* ws, int first, int last, int collapsed);
XQ_API void ws_ungroup_cols(xq_worksheet* ws, int first, int last);
XQ_API int ws_row_outline_level(xq_worksheet* ws, int row, int* collapsed);
XQ_API int ws_col_outline_level(xq_worksheet* ws, int col, int* collapsed);
XQ_API int ws_max_row_outline_level(xq_worksheet* ws);
XQ_API int ws_max_col_outline_level(xq_worksheet* ws);
XQ_API void ws_delete_row_outline(xq_worksheet* ws);
XQ_API void ws_delete_col_outline(xq_worksheet* ws);
XQ_API int ws_group_summary_below(xq_worksheet* ws);
XQ_API void ws_set_group_summary_below(xq_worksheet* ws, int below);
XQ_API int ws_group_summary_right(xq_worksheet* ws);
XQ_API void ws_set_group_summary_right(xq_worksheet* ws, int right);
XQ_API int ws_add_hyperlink(xq_worksheet* ws, const char* location, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_hyperlink_num(xq_worksheet* ws);
XQ_API int ws_hyperlink_index(xq_worksheet* ws, int row, int col);
XQ_API const char* ws_hyperlink(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
XQ_API int ws_delete_hyperlink(xq_worksheet* ws, int index);
XQ_API int ws_is_protected(xq_worksheet* ws);
XQ_API int ws_protect(xq_worksheet* ws, SheetProtectEnum items, const char* password);
XQ_API void ws_unprotect(xq_worksheet* ws);
XQ_API int ws_protect_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_set_editable_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
XQ_API int ws_editable_range_count(xq_worksheet* ws);
XQ_API const char* ws_get_editable_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
XQ_API int ws_delete_editable_range(xq_worksheet* ws, int index);
XQ_API int ws_zoom(xq_worksheet* ws);
XQ_API void ws_set_zoom(xq_worksheet* ws, int zoom);
XQ_API int ws_right_to_left(xq_worksheet* ws);
XQ_API void ws_set_right_to_left(xq_worksheet* ws, int on);
XQ_API void ws_topleft_cell(xq_worksheet* ws, int* row, int* col);
XQ_API void ws_set_topleft_cell(xq_worksheet* ws, int row, int col);
XQ_API void ws_active_cell(xq_worksheet* ws, int* row, int* col);
XQ_API void ws_set_active_cell(xq_worksheet* ws, int row, int col);
XQ_API void ws_split_cell(xq_worksheet* ws, int* row, int* col);
XQ_API void ws_set_split_cell(xq_worksheet* ws, int row, int col);
XQ_API int ws_display_gridlines(xq_worksheet* ws);
XQ_API void ws_set_display_gridlines(xq_worksheet* ws, int on);
XQ_API int ws_row_break_count(xq_worksheet* ws);
XQ_API int ws_row_break(xq_worksheet* ws, int index);
XQ_API int ws_set_row_break(xq_worksheet* ws, int row, int on);
XQ_API int ws_col_break_count(xq_worksheet* ws);
XQ_API int ws_col_break(xq_worksheet* ws, int index);
XQ_API int ws_set_col_break(xq_worksheet* ws, int col, int on);
XQ_API int ws_print_gridlines(xq_worksheet* ws);
XQ_API void ws_set_print_gridlines(xq_worksheet* ws, int on);
XQ_API int ws_print_headings(xq_worksheet* ws);
XQ_API void ws_set_print_headings(xq_worksheet* ws, int on);
XQ_API int ws_h_centered_printing(xq_worksheet* ws);
XQ_API void ws_set_h_centered_printing(xq_worksheet* ws, int on);
XQ_API int ws_v_centered_printing(xq_worksheet* ws);
XQ_API void ws_set_v_centered_printing(xq_worksheet* ws, int on);
XQ_API double ws_left_margin(xq_worksheet* ws);
XQ_API void ws_set_left_margin(xq_worksheet* ws, double margin);
XQ_API double ws_right_margin(xq_worksheet* ws);
XQ_API void ws_set_right_margin(xq_worksheet* ws, double margin);
XQ_API double ws_top_margin(xq_worksheet* ws);
XQ_API void ws_set_top_margin(xq_worksheet* ws, double margin);
XQ_API double ws_bottom_margin(xq_worksheet* ws);
XQ_API void ws_set_bottom_margin(xq_worksheet* ws, double margin);
XQ_API double ws_header_margin(xq_worksheet* ws);
XQ_API void ws_set_header_margin(xq_worksheet* ws, double margin);
XQ_API double ws_footer_margin(xq_worksheet* ws);
XQ_API void ws_set_footer_margin(xq_worksheet* ws, double margin);
XQ_API int ws_paper(xq_worksheet* ws);
XQ_API int ws_set_paper(xq_worksheet* ws, int paper);
XQ_API int ws_print_scale(xq_worksheet* ws);
XQ_API void ws_set_print_scale(xq_worksheet* ws, int scale);
XQ_API PageOrientEnum ws_page_orientation(xq_worksheet* ws);
XQ_API void ws_set_page_orientation(xq_worksheet* ws, PageOrientEnum orientation);
XQ_API PrintErrorEnum ws_print_errors(xq_worksheet* ws);
XQ_API void ws_set_print_errors(xq_worksheet* ws, PrintErrorEnum way);
XQ_API int ws_fit_page_height(xq_worksheet* ws);
XQ_API void ws_set_fit_page_height(xq_worksheet* ws, int pages);
XQ_API int ws_fit_page_width(xq_worksheet* ws);
XQ_API void ws_set_fit_page_width(xq_worksheet* ws, int pages);
XQ_API const char* ws_page_header(xq_worksheet* ws);
XQ_API void ws_set_page_header(xq_worksheet* ws, const char* text);
XQ_API const char* ws_page_footer(xq_worksheet* ws);
XQ_API void ws_set_page_footer(xq_worksheet* ws, const char* text);

/* Styles. */
XQ_API int style_set_numfmt(xq_style* style, const char* code);
XQ_API const char* style_numfmt_code(xq_style* style);
XQ_API int style_numfmt_id(xq_style* style);
XQ_API int style_set_numfmt_id(xq_style* style, int id);
XQ_API void style_set_font(xq_style* style, const char* name, int size);
XQ_API const char* style_font_name(xq_style* style);
XQ_API int style_font_size(xq_style* style);
XQ_API void style_set_font_size(xq_style* style, int size);
XQ_API int style_italic(xq_style* style);
XQ_API void style_set_italic(xq_style* style, int on);
XQ_API int style_strikeout(xq_style* style);
XQ_API void style_set_strikeout(xq_style* style, int on);
XQ_API unsigned long style_font_color(xq_style* style);
XQ_API void style_set_font_color(xq_style* style, unsigned long color);
XQ_API int style_bold(xq_style* style);
XQ_API void style_set_bold(xq_style* style, int on);
XQ_API VertAlignRunEnum style_font_vert_align(xq_style* style);
XQ_API void style_set_font_vert_align(xq_style* style, VertAlignRunEnum align);
XQ_API UnderlineEnum style_underlined(xq_style* style);
XQ_API void style_set_underline(xq_style* style, UnderlineEnum underline);
XQ_API BorderStyleEnum style_border(xq_style* style, BorderIndexEnum index);
XQ_API int style_set_border(xq_style* style, BorderIndexEnum index, BorderStyleEnum line);
XQ_API unsigned long style_border_color(xq_style* style, BorderIndexEnum index);
XQ_API int style_set_border_color(xq_style* style, BorderIndexEnum index, unsigned long color);
XQ_API PatternTypeEnum style_fill_pattern(xq_style* style);
XQ_API void style_set_fill_pattern(xq_style* style, PatternTypeEnum pattern);
XQ_API unsigned long style_pattern_fg_color(xq_style* style);
XQ_API void style_set_pattern_fg_color(xq_style* style, unsigned long color);
XQ_API unsigned long style_pattern_bg_color(xq_style* style);
XQ_API void style_set_pattern_bg_color(xq_style* style, unsigned long color);
XQ_API HAlignEnum style_align_h(xq_style* style);
XQ_API void style_set_align_h(xq_style* style, HAlignEnum align);
XQ_API VAlignEnum style_align_v(xq_style* style);
XQ_API void style_set_align_v(xq_style* style, VAlignEnum align);
XQ_API int style_wrap(xq_style* style);
XQ_API void style_set_wrap(xq_style* style, int on);
XQ_API int style_rotation(xq_style* style);
XQ_API void style_set_rotation(xq_style* style, int degrees);
XQ_API int style_indent(xq_style* style);
XQ_API void style_set_indent(xq_style* style, int level);
XQ_API int style_shrink_to_fit(xq_style* style);
XQ_API void style_set_shrink_to_fit(xq_style* style, int on);
XQ_API int style_cell_locked(xq_style* style);
XQ_API void style_set_cell_locked(xq_style* style, int on);
XQ_API int style_cell_hidden(xq_style* style);
XQ_API void style_set_cell_hidden(xq_style* style, int on);
XQ_API void style_unapply_numfmt(xq_style* style);
XQ_API void style_unapply_font(xq_style* style);
XQ_API void style_unapply_border(xq_style* style);
XQ_API void style_unapply_fill(xq_style* style);
XQ_API void style_unapply_alignment(xq_style* style);
XQ_API void style_unapply_protection(xq_style* style);
XQ_API void style_release(xq_style* style);

/* Rich texts. rt_text with a style out-pointer gives a new style handle of "normal" carrying
 * only the run's font name and its size cut to whole points: a bold run gives a style that is
 * not bold. Give it back with style_release. */
XQ_API int rt_segments_num(xq_richtext* rt);
XQ_API const char* rt_plain_text(xq_richtext* rt);
XQ_API const char* rt_text(xq_richtext* rt, int index, xq_style** style);
XQ_API void rt_append(xq_richtext* rt, const char* text, xq_style* style);
XQ_API void rt_insert(xq_richtext* rt, int index, const char* text, xq_style* style);
XQ_API void rt_remove(xq_richtext* rt, int index);
XQ_API void rt_modify(xq_richtext* rt, int index, const char* text, xq_style* style);
XQ_API void rt_release(xq_richtext* rt);

/* Tables. */
XQ_API const char* td_name(xq_tabledef* td);
XQ_API void td_range(xq_tabledef* td, int* first_row, int* first_col, int* last_row, int* last_col);
XQ_API const char* td_display_name(xq_tabledef* td);
XQ_API void td_set_display_name(xq_tabledef* td, const char* name);
XQ_API const char* td_comment(xq_tabledef* td);
XQ_API void td_set_comment(xq_tabledef* td, const char* comment);
XQ_API const char* td_col_name(xq_tabledef* td, int index);
XQ_API int td_set_col_name(xq_tabledef* td, int index, const char* name);
XQ_API int td_insert_col(xq_tabledef* td, int index, const char* name);
XQ_API void td_delete_col_by_index(xq_tabledef* td, int index);
XQ_API void td_delete_col(xq_tabledef* td, const char* name);
XQ_API void td_set_totals_row_label(xq_tabledef* td, const char* label);
XQ_API void td_set_display_total(xq_tabledef* td, int on);
XQ_API TotalsFuncEnum td_totals_row_func(xq_tabledef* td, int index);
XQ_API void td_set_totals_row_func(xq_tabledef* td, int index, TotalsFuncEnum func);
XQ_API const char* td_style_name(xq_tabledef* td);
XQ_API void td_set_style_name(xq_tabledef* td, const char* name);
XQ_API void td_set_preset_style(xq_tabledef* td, int number);
XQ_API int td_row_strips(xq_tabledef* td);
XQ_API void td_set_row_strips(xq_tabledef* td, int on);

/* Conversion helpers.
 * The text helpers take a buffer or NULL: called with NULL they return the length the text needs
 * (without its terminator); the caller then passes room for that length plus one. */
XQ_API const char* run_msg(void);
XQ_API int to_ansi_string(const char* text, char* buffer);
XQ_API int to_wide_string(const char* text, wchar_t* buffer);
XQ_API int a1_to_row_col(const char* reference, int* row, int* col);
XQ_API int wide_a1_to_row_col(const wchar_t* reference, int* row, int* col);
XQ_API int row_col_to_a1(int row, int col, char* buffer);
XQ_API unsigned long encode_rgb(int red, int green, int blue);
XQ_API void decode_rgb(unsigned long color, int* red, int* green, int* blue);
XQ_API unsigned long encode_argb(int red, int green, int blue, int alpha);
XQ_API void decode_argb(unsigned long color, int* red, int* green, int* blue, int* alpha);
/* Serial dates of the 1900 date system (serial 60 is 1900-02-29) and of the 1904 system. */
XQ_API double encode_date(int year, int month, int day);
XQ_API void decode_date(double serial, int* year, int* month, int* day);
XQ_API double encode_date1904(int year, int month, int day);
XQ_API void decode_date1904(double serial, int* year, int* month, int* day);
XQ_API double encode_time(int hour, int minute, int second, int millisecond);
XQ_API void decode_time(double serial, int* hour, int* minute, int* second, int* millisecond);
XQ_API double encode_datetime(int year, int month, int day, int hour, int minute, int second, int millisecond);
XQ_API void decode_datetime(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                            int* millisecond);
XQ_API double encode_datetime1904(int year, int month, int day, int hour, int minute, int second, int millisecond);
XQ_API void decode_datetime1904(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                                int* millisecond);

#ifdef __cplusplus
}
#endif
