#pragma once

/** \file
 *  The C interface of libxqcells; in C++ it hands out the interface classes of namespace xq.
 *
 * Every handle is an opaque pointer owned by the library. A function given a null, released or
 * wrong-kind handle returns its neutral result (NULL, 0, false, -1 or 0.0) and leaves
 * "Invalid or released handle." as the last message. After any failed call, run_msg() tells why.
 * A released handle is refused for at least the next 131,072 calls of the process that release
 * handles, of any kind and on any thread: doc_release(), style_release(), rt_release(),
 * wb_delete_sheet(), ws_delete_tabledef() and ws_get_richtext() (which releases the rich text it
 * handed out before), each counted once however many handles it releases. That holds while at
 * most 1,048,576 released handles are held back. doc_release() releases the document, its
 * workbook, each sheet, each sheet's cell style once handed out, and the styles, rich texts and
 * tables still held: the whole window holds for documents of up to five sheets, and with 20-sheet
 * documents for the next 47,661 of their releases. Past that a released handle's address may
 * belong to a newer handle, which the stale pointer would then reach.
 *
 * Flags and truth results are int: any non-zero argument means true, and a truth result is
 * exactly 1 or 0. Colours are unsigned long ARGB values (alpha in bits 24 to 31). Rows and
 * columns count from 1; indexes of sheets, names, runs and table columns from 0. Texts are
 * UTF-8: a setter given a text that is not valid UTF-8 refuses it and changes nothing.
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

/** An open document: a workbook loaded, made or read from CSV (an xq::iDocument in C++). */
typedef struct xq_document xq_document;
/** The settings a CSV file is read with (an xq::iCSVPolicy in C++). */
typedef struct xq_csv_policy xq_csv_policy;
/** A document's workbook: sheets, settings, defined names, named styles (an xq::iWorkbook in C++). */
typedef struct xq_workbook xq_workbook;
/** One worksheet: its cells, lines, features, view and print settings (an xq::iWorksheet in C++). */
typedef struct xq_worksheet xq_worksheet;
/** A detached cell format, edited and applied to cells, lines or named styles (an xq::iStyle in C++). */
typedef struct xq_style xq_style;
/** A text of runs, each with its own font (an xq::iRichtext in C++). */
typedef struct xq_richtext xq_richtext;
/** One table (list object) of a worksheet (an xq::iTabledef in C++). */
typedef struct xq_tabledef xq_tabledef;
#endif

/* Entry points. Each pair names one function twice. */
/** Makes a new document whose workbook has no sheet yet (add one with wb_add_worksheet()). Returns
 *  the document handle, to give back with doc_release(); NULL only when memory runs out. */
XQ_API xq_document* create_document(void);
/** The same function as create_document(). */
XQ_API xq_document* doc_create(void);
/** Loads a workbook package (.xlsx) from `path`. Returns the document handle, to give back with
 *  doc_release(). Refused (NULL): an empty or NULL path, a file this process already holds open by
 *  exactly this path, a file that is not a package or cannot be read (macro-enabled workbooks,
 *  templates, Strict packages, OpenDocument files, damaged or hostile archives); run_msg() names the
 *  reason and the part. What is read but cannot be used is skipped and the document is returned,
 *  with the last warning in run_msg(). */
XQ_API xq_document* load_document(const char* path);
/** The same function as load_document(). */
XQ_API xq_document* doc_load(const char* path);
/** Makes a CSV policy with the defaults: delimiter ',', quote '"', no trim characters, decimal
 *  symbol '.', thousands separator ',' in groups of 3, no currency sign, no date-time format. It
 *  serves one load_csv(), which takes it over. */
XQ_API xq_csv_policy* create_csv_policy(void);
/** The same function as create_csv_policy(). */
XQ_API xq_csv_policy* doc_create_csv_policy(void);
/** Loads a CSV file (UTF-8, or UTF-16 with a byte-order mark) into a new document of one sheet. With
 *  a NULL `policy` the defaults apply and the file's first record is dropped as a header; with a
 *  policy every record is read, and dates in its format, grouped numbers, percentages and fractions
 *  are typed. A loaded document takes the policy over: it serves no other load ("The CSV policy is
 *  not available.") and goes with the document; after a failed load it stays the caller's. Refused (NULL): a NULL path, a file that cannot be read, a
 *  policy that is no live policy handle or whose decimal symbol equals its thousands separator. */
XQ_API xq_document* load_csv(const char* path, const xq_csv_policy* policy);
/** The same function as load_csv(). */
XQ_API xq_document* doc_load_csv(const char* path, const xq_csv_policy* policy);

/* Documents. */
/** The workbook of the document. The handle lives as long as the document. NULL for a refused
 *  handle. */
XQ_API xq_workbook* doc_get_workbook(xq_document* doc);
/** Saves the document as a workbook package at `path`, replacing a file there. Returns 1, or 0 when
 *  the path is empty or the file cannot be written (run_msg() tells why). The document stays open. */
XQ_API int doc_save(xq_document* doc, const char* path);
/** Saves the values of the active sheet as UTF-8 CSV at `path`: from the first row and column
 *  holding a value, a formula's cached result in its place. A NULL path writes the sheet's name with ".csv" in
 *  the working folder. The file is written to a temporary name and renamed over the target when
 *  complete. Returns 1 or 0. */
XQ_API int doc_save_to_csv(xq_document* doc, const char* path);
/** Closes the document and gives back its memory; every handle reached through it (workbook, sheets,
 *  styles, rich texts, tables) becomes invalid and is refused from then on. */
XQ_API void doc_release(xq_document* doc);

/* CSV policies. */
/** The character that separates fields (',' by default); `'\0'` for a refused handle. */
XQ_API char get_delimiter(xq_csv_policy* policy);
/** Sets the field separator. Refused (false) when it equals the quote character (while quoting is
 *  on) or a trim character. */
XQ_API bool set_delimiter(xq_csv_policy* policy, char delimiter);
/** The quote character ('"' by default), kept even while quoting is off. */
XQ_API char get_quote(xq_csv_policy* policy);
/** Sets the quote character and turns quoting on. Refused when it equals the delimiter or a trim
 *  character. */
XQ_API void set_quote(xq_csv_policy* policy, char quote);
/** Turns quoting off: quote characters are read as plain text. */
XQ_API void set_no_quote(xq_csv_policy* policy);
/** Whether fields may be quoted (true by default). */
XQ_API bool is_quote_enabled(xq_csv_policy* policy);
/** Adds a character stripped at both ends of every field. Refused when it equals the delimiter or
 *  the quote character. */
XQ_API void add_trim_char(xq_csv_policy* policy, char trim);
/** Removes every trim character. */
XQ_API void clear_trim_chars(xq_csv_policy* policy);
/** Leaves the file's column `column` (1 is a record's first field) out on loading: that column of
 *  the sheet stays empty, and the others keep their places. */
XQ_API void ignore_column(xq_csv_policy* policy, int column);
/** The decimal symbol of numbers in the file ('.' by default). */
XQ_API char decimal_symbol(xq_csv_policy* policy);
/** Sets the decimal symbol; a load refuses a policy whose decimal symbol equals its thousands
 *  separator. */
XQ_API void set_decimal_symbol(xq_csv_policy* policy, char symbol);
/** The character that groups digits (',' by default). */
XQ_API char thousand_separator(xq_csv_policy* policy);
/** Sets the character that groups digits. */
XQ_API void set_thousand_separator(xq_csv_policy* policy, char separator);
/** The number of digits per group (3 by default). */
XQ_API int group_size(xq_csv_policy* policy);
/** Sets the number of digits per group. */
XQ_API void set_group_size(xq_csv_policy* policy, int size);
/** The currency sign that may lead or follow a number (empty by default). */
XQ_API const char* currency_sign(xq_csv_policy* policy);
/** Sets the currency sign (UTF-8). NULL and a text that is not valid UTF-8 are refused; an empty
 *  text leaves the sign as it is. */
XQ_API void set_currency_sign(xq_csv_policy* policy, const char* sign);
/** The format dates and times of the file are read with, or NULL when none is set. */
XQ_API const char* datetime_format(xq_csv_policy* policy);
/** Sets the date-time format, written as for strftime(). For example `%d.%m.%Y` or `%Y-%m-%d %H:%M`;
 *  NULL or an empty text leaves the format as it is: once set it can be replaced but not cleared. A
 *  text that is not valid UTF-8 is refused. */
XQ_API void set_datetime_format(xq_csv_policy* policy, const char* format);

/* Workbooks. */
/** 1 when the workbook counts serial dates from 1904-01-01 (the 1904 date system), 0 for the 1900
 *  system. */
XQ_API int wb_is_date1904(xq_workbook* wb);
/** Chooses the 1904 date system (non-zero) or the 1900 system (0). Values already stored are not
 *  converted. */
XQ_API void wb_set_date1904(xq_workbook* wb, int on);
/** 1 when the workbook shows references in A1 style, 0 for R1C1 style. */
XQ_API int wb_is_a1_ref_mode(xq_workbook* wb);
/** Shows references in A1 style (non-zero) or R1C1 style (0); formulas are always set in A1 style. */
XQ_API void wb_set_a1_ref_mode(xq_workbook* wb, int on);
/** The calculation mode other programs apply when they open the file; this library never
 *  recalculates. */
XQ_API CalcTypeEnum wb_get_calc_mode(xq_workbook* wb);
/** Sets the calculation mode: XQ_CALC_MANUAL or XQ_CALC_AUTO_NO_TABLE; XQ_CALC_AUTO and values
 *  outside the enumeration are refused. */
XQ_API void wb_set_calc_mode(xq_workbook* wb, CalcTypeEnum type);
/** Adds a worksheet named `name` after the last sheet and returns its handle, which lives until the
 *  sheet is deleted or the document released. A NULL or empty name takes the next free "SheetN".
 *  Refused (NULL): more than 31 UTF-16 units, any of `[ ] : * ? / \`, an apostrophe first or last,
 *  a name of another sheet in any letter case. */
XQ_API xq_worksheet* wb_add_worksheet(xq_workbook* wb, const char* name);
/** Inserts a worksheet at sheet index `index` (0 is first; past the end appends) and returns its
 *  handle. Refused as wb_add_worksheet(). */
XQ_API xq_worksheet* wb_insert_worksheet(xq_workbook* wb, int index, const char* name);
/** Deletes the sheet at `index` with its names of local scope; its handle becomes invalid. Refused
 *  for an index out of range. */
XQ_API void wb_delete_sheet(xq_workbook* wb, int index);
/** The number of sheets, chartsheets included; -1 for a refused handle. */
XQ_API int wb_sheet_count(xq_workbook* wb);
/** The worksheet at `index` (0 is first). Refused (NULL): an index out of range, and a chartsheet,
 *  which has an index and a name but no worksheet handle. */
XQ_API xq_worksheet* wb_get_sheet(xq_workbook* wb, int index);
/** The kind of sheet at `index`: 1 a worksheet, 2 a chartsheet, 3 a dialog sheet; 0 for an index out
 *  of range. */
XQ_API int wb_sheet_type(xq_workbook* wb, int index);
/** Whether the sheet at `index` is visible, hidden or very hidden. */
XQ_API SheetStateEnum wb_get_sheet_state(xq_workbook* wb, int index);
/** Shows or hides the sheet at `index`. Refused: a value outside SheetStateEnum, hiding the last
 *  visible sheet. Hiding the active sheet makes the nearest visible sheet after it (else before it)
 *  active. */
XQ_API void wb_set_sheet_state(xq_workbook* wb, int index, SheetStateEnum state);
/** The name of the sheet at `index`, or NULL for an index out of range. */
XQ_API const char* wb_sheet_name(xq_workbook* wb, int index);
/** Renames the sheet at `index`; formulas, defined names and the CSV file name follow. Refused under
 *  the rules of wb_add_worksheet() (a sheet may take its own name in another case), for a NULL name
 *  and an index out of range. */
XQ_API void wb_rename_sheet(xq_workbook* wb, int index, const char* name);
/** The index of the sheet shown when the file opens; -1 for a refused handle. */
XQ_API int wb_get_active_sheet(xq_workbook* wb);
/** Makes the sheet at `index` the active one. Returns 1, or 0 for an index out of range or a hidden
 *  sheet. */
XQ_API int wb_set_active_sheet(xq_workbook* wb, int index);
/** Moves the sheet at index `from` to index `to`, both counting from 0 (sheets A B C: `(0, 2)` gives
 *  B C A, `(2, 0)` gives C A B); the sheets between shift by one. The active sheet, formulas and
 *  defined names (local ones too) keep naming the same sheets; a 3-D reference (`SUM(A:C!A1)`)
 *  covers the sheets then between its ends. Refused for an index out of range. */
XQ_API void wb_shift_sheet(xq_workbook* wb, int from, int to);
/** Defines `name` as `expression` (a formula without '=', such as "Sheet1!$A$1:$B$4"), of workbook
 *  scope when `local_sheet` is NULL, else local to the sheet of that name. Returns 1 or 0. Refused:
 *  no worksheet yet, a NULL name or expression, an unknown sheet, a name the scope already has (in
 *  any letter case), a name that does not start with a letter, `_` or `\`, holds other characters than
 *  letters, digits, '_' and '.', reads as a cell reference (A1, R1C1), is longer than 255 UTF-16
 *  units or names a table, and an expression that does not parse. */
XQ_API int wb_set_defined_name(xq_workbook* wb, const char* name, const char* expression, const char* local_sheet);
/** The number of defined names of the workbook, of every scope. */
XQ_API int wb_defined_name_num(xq_workbook* wb);
/** The defined name at `index` (0 is first), or NULL for an index out of range. `is_local`, when not
 *  NULL, receives 1 for a name local to a sheet, else 0. */
XQ_API const char* wb_get_defined_name(xq_workbook* wb, int index, int* is_local);
/** The sheet a defined name at `index` is local to, or NULL for a name of workbook scope or an index
 *  out of range. */
XQ_API const char* wb_get_local_name(xq_workbook* wb, int index);
/** The expression of the defined name at `index` (without '='), or NULL for an index out of range. */
XQ_API const char* wb_get_defined_name_expr(xq_workbook* wb, int index);
/** Deletes the names local to the sheet of the defined name at `index`; a name of workbook scope
 *  stays. An index out of range changes nothing. */
XQ_API void wb_delete_defined_name(xq_workbook* wb, int index);
/** A new style handle carrying the settings of the named cell style `name` ("normal" for the default
 *  style, or a name given to wb_add_custom_style()). Give it back with style_release(). Refused
 *  (NULL): a NULL name, a name the workbook does not have, a workbook without a worksheet. */
XQ_API xq_style* wb_get_named_style(xq_workbook* wb, const char* name);
/** Adds the settings of `style` as a named cell style called `name` and returns a new handle of it.
 *  Refused (NULL): a NULL name or style, a name already in use, a style of another document, a
 *  workbook without a worksheet. */
XQ_API xq_style* wb_add_custom_style(xq_workbook* wb, const char* name, xq_style* style);
/** Replaces the settings of the named cell style `name` with those of `style`. Returns 1, or 0 for
 *  an unknown name, a NULL or foreign style, a workbook without a worksheet. */
XQ_API int wb_modify_named_style(xq_workbook* wb, const char* name, xq_style* style);
/** A new style handle with the settings of the default style, the same as wb_get_named_style(wb,
 *  "normal"). */
XQ_API xq_style* wb_make_normal_style(xq_workbook* wb);
/** A new, empty rich text of this workbook, to fill with rt_append() and give back with
 *  rt_release(). */
XQ_API xq_richtext* wb_make_richtext(xq_workbook* wb);

/* Worksheets. */
/** The first row number of every sheet: 1. */
XQ_API int ws_min_row(xq_worksheet* ws);
/** The last row number of every sheet: 1,048,576. */
XQ_API int ws_max_row(xq_worksheet* ws);
/** The first column number of every sheet: 1. */
XQ_API int ws_min_col(xq_worksheet* ws);
/** The last column number of every sheet: 16,384 (XFD). */
XQ_API int ws_max_col(xq_worksheet* ws);
/** The sheet's name. */
XQ_API const char* ws_name(xq_worksheet* ws);
/** Renames the sheet; refused as wb_rename_sheet(). Returns 1 or 0. */
XQ_API int ws_set_name(xq_worksheet* ws, const char* name);
/** The kind of sheet: 1 for a worksheet. */
XQ_API int ws_ws_type(xq_worksheet* ws);
/** Whether the sheet is visible, hidden or very hidden. */
XQ_API SheetStateEnum ws_get_ws_state(xq_worksheet* ws);
/** The kind of value in the cell at `row`, `col`: 0 empty, 1 number, 2 text (rich text too), 3
 *  boolean, 4 date-time, 5 error; -1 for a formula without a cached result and for a cell out of the
 *  sheet. A formula with a cached result answers the kind of its result (see ws_contains_formula()). */
XQ_API int ws_cell_type(xq_worksheet* ws, int row, int col);
/** 1 when the cell holds a formula, else 0. */
XQ_API int ws_contains_formula(xq_worksheet* ws, int row, int col);
/** 1 when the cell holds a rich text, else 0. */
XQ_API int ws_contains_richtext(xq_worksheet* ws, int row, int col);
/** The cell's number, or a formula's cached number. Refused (0.0): a cell out of the sheet or
 *  holding no number. */
XQ_API double ws_get_num(xq_worksheet* ws, int row, int col);
/** The cell's text (the plain text of a rich text), or a formula's cached text. Refused (NULL): a
 *  cell out of the sheet or holding no text. The text stays valid until the cell changes. */
XQ_API const char* ws_get_text(xq_worksheet* ws, int row, int col);
/** The cell's boolean, or a formula's cached boolean, as 1 or 0. Refused (0): a cell holding none. */
XQ_API int ws_get_boolean(xq_worksheet* ws, int row, int col);
/** The cell's date-time as a serial of the 1900 date system (days since 1899-12-31, the fraction the
 *  time of day), exactly as stored, or a formula's cached date-time. Refused (0.0): a cell holding
 *  none, a serial outside the range ws_set_datetime() takes. */
XQ_API double ws_get_datetime(xq_worksheet* ws, int row, int col);
/** The cell's rich text as a handle that the document keeps: it stays valid until the next
 *  ws_get_richtext() on this document or its release, and needs no rt_release(). Refused (NULL): a
 *  cell without a rich text. */
XQ_API xq_richtext* ws_get_richtext(xq_worksheet* ws, int row, int col);
/** The cell's formula without '=' (functions newer than the file format without their "_xlfn."
 *  prefix), as set: a this-row reference typed with "@" ("[@Q1]") is answered so, and saved in the
 *  file's form ("[[#This Row],[Q1]]"). Refused (NULL): a cell without a formula. */
XQ_API const char* ws_get_formula_expr(xq_worksheet* ws, int row, int col);
/** The cell's error value, or a formula's cached error; XQ_ERROR_CODE_NONE (0) for a cell without
 *  one, XQ_ERROR_CODE_REFUSED (-1) for a cell out of the sheet or a formula not yet given a result. */
XQ_API ErrorCodeEnum ws_get_error(xq_worksheet* ws, int row, int col);
/** Stores a number in the cell at `row`, `col` (from 1), replacing its value. Returns 1, or 0 for a
 *  cell out of the sheet or a NaN or infinite value. */
XQ_API int ws_set_num(xq_worksheet* ws, int row, int col, double value);
/** Stores a text (UTF-8) in the cell. Refused (0): a cell out of the sheet, a NULL text, more than
 *  32,767 UTF-16 units, invalid UTF-8. */
XQ_API int ws_set_text(xq_worksheet* ws, int row, int col, const char* text);
/** Stores a boolean (non-zero is true) in the cell. Returns 1, or 0 for a cell out of the sheet. */
XQ_API int ws_set_boolean(xq_worksheet* ws, int row, int col, int value);
/** Stores a date-time, a serial of the 1900 date system (see encode_datetime()), in the cell, shown
 *  with a date format and kept exactly. The file format's whole date range is taken, 1900-01-01
 *  (serial 1) to 9999-12-31 (serial 2958465 and its times of day), and earlier serials back to
 *  1677-09-21. Refused (0): a cell out of the sheet, a NaN or infinite serial, a date-time outside
 *  that range. */
XQ_API int ws_set_datetime(xq_worksheet* ws, int row, int col, double serial);
/** Stores a copy of the rich text `text` in the cell; `text` stays the caller's. Refused (0): a cell
 *  out of the sheet, a refused rich-text handle, more than 32,767 UTF-16 units. */
XQ_API int ws_set_richtext(xq_worksheet* ws, int row, int col, xq_richtext* text);
/** Stores an error value in the cell. Refused (0): a cell out of the sheet, a code outside 1 to 9. */
XQ_API int ws_set_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code);
/** Stores a formula (without '=', A1 references, English function names) in the cell; it is parsed
 *  when set and never calculated. Give its result with ws_set_formula_num() and its kin. Refused
 *  (0): a cell out of the sheet, a NULL formula, more than 8,192 UTF-16 units, a formula that does
 *  not parse or refers past the sheet; run_msg() says where. */
XQ_API int ws_set_formula(xq_worksheet* ws, int row, int col, const char* formula);
/** Gives the cell's formula its cached number, which other programs show until they recalculate.
 *  Refused (0): a cell out of the sheet or without a formula, a NaN or infinite value. */
XQ_API int ws_set_formula_num(xq_worksheet* ws, int row, int col, double value);
/** Gives the cell's formula its cached text. Refused (0): a cell out of the sheet or without a
 *  formula, a NULL text, more than 32,767 UTF-16 units. */
XQ_API int ws_set_formula_string(xq_worksheet* ws, int row, int col, const char* text);
/** Gives the cell's formula its cached boolean. Refused (0): a cell out of the sheet or without a
 *  formula. */
XQ_API int ws_set_formula_boolean(xq_worksheet* ws, int row, int col, int value);
/** Gives the cell's formula its cached date-time (a 1900 serial), and a date format when its format
 *  is general. Refused (0) as ws_set_datetime(), and for a cell without a formula. */
XQ_API int ws_set_formula_datetime(xq_worksheet* ws, int row, int col, double serial);
/** Gives the cell's formula its cached error value. Refused (0): a cell out of the sheet or without
 *  a formula, a code outside 1 to 9. */
XQ_API int ws_set_formula_error(xq_worksheet* ws, int row, int col, ErrorCodeEnum code);
/** Empties the values of the cells from `first_row`, `first_col` to `last_row`, `last_col` (corners
 *  in any order); formats stay. Tables lying wholly inside go with their handles. A range out of the
 *  sheet changes nothing. */
XQ_API void ws_clear_contents(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
/** Applies the settings of `style` to the cell: only the groups set on the style (number format,
 *  font, fill, border, alignment, protection) change; a style taken from a cell sets them all.
 *  Refused: a NULL, released or foreign style, a cell out of the sheet. */
XQ_API void ws_set_cell_style(xq_worksheet* ws, int row, int col, xq_style* style);
/** The cell's format in the sheet's scratch style, a handle the sheet keeps: the next
 *  ws_cell_style(), ws_row_style() or ws_col_style() of this sheet refills it. Edit it and apply it;
 *  it needs no style_release(). It carries every group the cell shows (number format, font, fill,
 *  border, alignment, protection), so applied to another cell it makes that cell look the same. A
 *  cell out of the sheet gives a style with no group set. */
XQ_API xq_style* ws_cell_style(xq_worksheet* ws, int row, int col);
/** The cell's format in a new style handle, to give back with style_release(); it carries every
 *  group, as ws_cell_style()'s does. A cell out of the sheet gives a style with no group set. */
XQ_API xq_style* ws_get_cell_style(xq_worksheet* ws, int row, int col);
/** Applies the settings of `style` to every cell of the range (corners in any order), as
 *  ws_set_cell_style() does to one. A range over whole rows or columns styles those lines. */
XQ_API void ws_set_range_style(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col, xq_style* style);
/** 1 when every row from `first` to `last` has the sheet's default height. */
XQ_API int ws_is_default_row_height(xq_worksheet* ws, int first, int last);
/** Writes the height of the rows `first` to `last` together, in `unit`, to `*height`. Returns 1, or
 *  0 when one of them has the default height, a row is out of the sheet or `unit` is refused. */
XQ_API int ws_get_custom_row_height(xq_worksheet* ws, int first, int last, double* height, RowHeightUnitEnum unit);
/** Gives the rows `first` to `last` the height `height` in `unit` (points, inches or millimetres).
 *  Refused: a row out of the sheet, a unit outside RowHeightUnitEnum, a NaN or infinite height. */
XQ_API void ws_set_custom_row_height(xq_worksheet* ws, int first, int last, double height, RowHeightUnitEnum unit);
/** 1 when every column from `first` to `last` has the sheet's default width. */
XQ_API int ws_is_default_col_width(xq_worksheet* ws, int first, int last);
/** Writes the width of the columns `first` to `last` together, in `unit`, to `*width`. Returns 1, or
 *  0 when one of them has the default width, a column is out of the sheet or `unit` is refused. */
XQ_API int ws_get_custom_col_width(xq_worksheet* ws, int first, int last, double* width, ColWidthUnitEnum unit);
/** Gives the columns `first` to `last` the width `width` in `unit` (characters of the default font,
 *  inches or millimetres). Refused: a column out of the sheet, a unit outside ColWidthUnitEnum, a
 *  NaN or infinite width. */
XQ_API void ws_set_custom_col_width(xq_worksheet* ws, int first, int last, double width, ColWidthUnitEnum unit);
/** The format of row `row` in the sheet's scratch style (see ws_cell_style()). A row out of the sheet
 *  gives a style with no group set. */
XQ_API xq_style* ws_row_style(xq_worksheet* ws, int row);
/** Removes the format of row `row`; its cells keep their own. Refused for a row out of the sheet. */
XQ_API void ws_remove_row_style(xq_worksheet* ws, int row);
/** Applies the settings of `style` to the rows `first` to `last` and their cells. Refused: a NULL,
 *  released or foreign style, a row out of the sheet. */
XQ_API void ws_set_row_style(xq_worksheet* ws, int first, int last, xq_style* style);
/** The format of column `col` in the sheet's scratch style (see ws_cell_style()). A column out of the
 *  sheet gives a style with no group set. */
XQ_API xq_style* ws_col_style(xq_worksheet* ws, int col);
/** Removes the format of column `col`; its cells keep their own. Refused for a column out of the
 *  sheet. */
XQ_API void ws_remove_col_style(xq_worksheet* ws, int col);
/** Applies the settings of `style` to the columns `first` to `last` and their cells. Refused: a
 *  NULL, released or foreign style, a column out of the sheet. */
XQ_API void ws_set_col_style(xq_worksheet* ws, int first, int last, xq_style* style);
/** 1 when row `row` is hidden; 0 otherwise and for a row out of the sheet. */
XQ_API int ws_row_hidden(xq_worksheet* ws, int row);
/** Hides (non-zero) or shows (0) the rows `first` to `last`, in either order. Refused for a row out
 *  of the sheet. */
XQ_API void ws_set_row_hidden(xq_worksheet* ws, int first, int last, int hidden);
/** 1 when column `col` is hidden; 0 otherwise and for a column out of the sheet. */
XQ_API int ws_col_hidden(xq_worksheet* ws, int col);
/** Hides (non-zero) or shows (0) the columns `first` to `last`, in either order. Refused for a
 *  column out of the sheet. */
XQ_API void ws_set_col_hidden(xq_worksheet* ws, int first, int last, int hidden);
/** Inserts `count` empty rows before row `row`; the rows below move down, and references, merges,
 *  tables, names and outlines follow. Refused (0): a row out of the sheet, a count below 1, an edit
 *  that would push a cell holding a value off the sheet's end (only the cells that move count; one
 *  holding only a format may go). */
XQ_API int ws_insert_row(xq_worksheet* ws, int row, int count);
/** Deletes the rows `first` to `last` (0 for `last` deletes `first` alone); the rows below move up,
 *  and references to deleted cells become `#REF!`. Deleting a table's totals row ends its totals
 *  row; its data rows stay data. Refused (0) for a row out of the sheet. */
XQ_API int ws_delete_row(xq_worksheet* ws, int first, int last);
/** Inserts `count` empty columns before column `col`; the columns right of it move right. Refused as
 *  ws_insert_row(). */
XQ_API int ws_insert_col(xq_worksheet* ws, int col, int count);
/** Deletes the columns `first` to `last` (0 for `last` deletes `first` alone); the columns right of
 *  them move left. Refused as ws_delete_row(). */
XQ_API int ws_delete_col(xq_worksheet* ws, int first, int last);
/** Moves the cells of the columns `first_col` to `last_col` from row `row` on down by `count` rows,
 *  leaving empty cells. Refused as ws_insert_row(). */
XQ_API int ws_shift_range_down(xq_worksheet* ws, int first_col, int last_col, int row, int count);
/** Moves the cells of the columns `first_col` to `last_col` from row `row` on up by `count` rows;
 *  the `count` rows above `row` in those columns are deleted. Refused as ws_delete_row(). */
XQ_API int ws_shift_range_up(xq_worksheet* ws, int first_col, int last_col, int row, int count);
/** Moves the cells of the rows `first_row` to `last_row` from column `col` on right by `count`
 *  columns. Refused as ws_insert_col(). */
XQ_API int ws_shift_range_right(xq_worksheet* ws, int first_row, int last_row, int col, int count);
/** Moves the cells of the rows `first_row` to `last_row` from column `col` on left by `count`
 *  columns; the `count` columns before `col` in those rows are deleted. Refused as ws_delete_col(). */
XQ_API int ws_shift_range_left(xq_worksheet* ws, int first_row, int last_row, int col, int count);
/* Pictures. Rows and columns count from 1. Every position, size and offset is in pixels at 96
 * per inch (9525 EMU each): the x, y, width and height of ws_add_absolute_image,
 * ws_get_absolute_coord and ws_remove_absolute_image, the width, height and offsets of
 * ws_add_image_with_one_cell. A width and height of 0 take the picture's own pixel size times
 * scale. ws_add_cell_image and ws_add_image_with_two_cells stretch the picture over the cells
 * from the first to the last, whole; the four offsets of the latter are taken and not used. */
/** Sets the sheet's background picture from the image file `file` (PNG, JPEG, GIF, BMP, TIFF, WMF,
 *  EMF or ICO), replacing one set before. Refused: a NULL path, a file that cannot be read or is no
 *  known image. */
XQ_API void ws_set_bg_picture(xq_worksheet* ws, const char* file);
/** Places the picture in the image file `file` over the cells from `first_row`, `first_col` to
 *  `last_row`, `last_col`, whole (a two-cell anchor). Returns the picture's id (above 0), or -1 when
 *  refused: a NULL path, a cell out of the sheet, an unreadable or unknown image. */
XQ_API int ws_add_cell_image(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col);
/** As ws_add_cell_image(); the four offsets (pixels) are taken and not used. Returns the id or -1. */
XQ_API int ws_add_image_with_two_cells(xq_worksheet* ws, const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset);
/** Places a picture with its top-left corner in cell `row`, `col`, moved by `x_offset`, `y_offset`
 *  pixels, `width` by `height` pixels large (0 and 0: its own pixel size times `scale`). Returns the
 *  picture's id (above 0), or -1 when refused as ws_add_cell_image(). */
XQ_API int ws_add_image_with_one_cell(xq_worksheet* ws, const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset);
/** Places a picture at `x`, `y` pixels from the sheet's top-left corner, `width` by `height` pixels
 *  large (0 and 0: its own pixel size times `scale`), not moving with cells. Returns the id or -1. */
XQ_API int ws_add_absolute_image(xq_worksheet* ws, const char* file, int x, int y, int width, int height, double scale);
/** The number of pictures on the sheet, its background picture included. */
XQ_API int ws_image_num(xq_worksheet* ws);
/** The id of the picture at `index` (0 is first), or -1 for an index out of range. */
XQ_API int ws_get_image_id(xq_worksheet* ws, int index);
/** How the picture `id` is anchored: 1 absolute, 2 to one cell, 3 to two cells. */
XQ_API int ws_image_anchor_type(xq_worksheet* ws, int id);
/** Writes the cell the picture `id` is anchored to (its top-left cell) to `*row`, `*col`. Returns 1,
 *  or 0 for an absolute picture. */
XQ_API int ws_get_anchored_cell(xq_worksheet* ws, int id, int* row, int* col);
/** Writes the position in pixels of the absolute picture `id` to `*x`, `*y`. Returns 1, or 0 for a
 *  picture anchored to cells. */
XQ_API int ws_get_absolute_coord(xq_worksheet* ws, int id, int* x, int* y);
/** Removes the picture `id` of this sheet (the background too, by its id) with its image part.
 *  Refused for an id that is no picture of this sheet. */
XQ_API void ws_delete_image(xq_worksheet* ws, int id);
/** Removes every picture anchored with its top-left corner to cell `row`, `col`. */
XQ_API void ws_remove_image(xq_worksheet* ws, int row, int col);
/** Removes every absolute picture placed at `x`, `y` pixels. */
XQ_API void ws_remove_absolute_image(xq_worksheet* ws, int x, int y);
/** Writes the first row and the first column holding a value to `*row`, `*col` (each found on its
 *  own, so they need not be one cell's). Returns 1, or 0 on a sheet without values. Formats do not
 *  count. */
XQ_API int ws_first_data_cell(xq_worksheet* ws, int* row, int* col);
/** Writes the last row and the last column holding a value to `*row`, `*col`. Returns 1, or 0 on a
 *  sheet without values. */
XQ_API int ws_last_data_cell(xq_worksheet* ws, int* row, int* col);
/** The number of merged ranges of the sheet. */
XQ_API int ws_merged_num(xq_worksheet* ws);
/** Writes the corners of the merged range at `index` (0 is first). Returns 1, or 0 for an index out
 *  of range. */
XQ_API int ws_merged_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
/** Merges the cells of the range (corners in any order); merged ranges inside it are absorbed, and a
 *  single cell is left as it is. Returns 1, or 0 when the range is out of the sheet, includes a
 *  table or covers a merged range only in part. */
XQ_API int ws_merge(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
/** Splits the merged range holding cell `row`, `col`. Returns 1, or 0 when no merged range holds it. */
XQ_API int ws_unmerge(xq_worksheet* ws, int row, int col);
/** The number of tables (list objects) on the sheet. */
XQ_API int ws_tabledef_count(xq_worksheet* ws);
/** The name of the table at `index` (0 is first), or NULL for an index out of range. */
XQ_API const char* ws_get_tabledef_name(xq_worksheet* ws, int index);
/** Renames the table at `index`. The table's handle is replaced by a new one: fetch it again.
 *  Refused (0): an index out of range, a NULL name, and a name breaking the rules of
 *  wb_set_defined_name() or taken by another table or defined name of the workbook. */
XQ_API int ws_set_tabledef_name(xq_worksheet* ws, int index, const char* name);
/** The handle of the table at `index`, valid until the table is deleted, renamed or its range
 *  cleared. NULL for an index out of range. */
XQ_API xq_tabledef* ws_get_tabledef(xq_worksheet* ws, int index);
/** The handle of the table named `name`, found ignoring the case of its letters as formulas find
 *  tables (the table of exactly that name first), or NULL when the sheet has none of that name. */
XQ_API xq_tabledef* ws_get_tabledef_by_name(xq_worksheet* ws, const char* name);
/** Adds a table named `name` over the range (corners in any order; the first row is the header row,
 *  its columns named after the header cells: a cell's text, a number or date as the text it shows
 *  (2024, 1/15/2024); a name met before, ignoring case, with the first number from 2 that makes it
 *  unique (Amount, Amount2); Column and the position (Column2) for an empty cell, written into it)
 *  and returns its handle. Refused (NULL): a NULL name, a name breaking
 *  the rules of wb_set_defined_name() or taken in the workbook, a range out of the sheet or
 *  overlapping another table. */
XQ_API xq_tabledef* ws_add_tabledef(xq_worksheet* ws, const char* name, int first_row, int first_col, int last_row, int last_col);
/** Deletes the table named `name` (found as ws_get_tabledef_by_name() finds it) with its handle, and
 *  clears the values and styles of the cells it covered, header and totals rows included. Returns 1 (also when the sheet has no table of that
 *  name), or 0 for a NULL name. */
XQ_API int ws_delete_tabledef(xq_worksheet* ws, const char* name);
/** Groups the rows `first` to `last` one outline level deeper (at most 7); with `collapsed` non-zero
 *  the rows are hidden and the summary row beside them is marked collapsed. */
XQ_API void ws_group_rows(xq_worksheet* ws, int first, int last, int collapsed);
/** Takes the rows `first` to `last` one outline level up. */
XQ_API void ws_ungroup_rows(xq_worksheet* ws, int first, int last);
/** Groups the columns `first` to `last` one outline level deeper (at most 7), collapsed as
 *  ws_group_rows(). */
XQ_API void ws_group_cols(xq_worksheet* ws, int first, int last, int collapsed);
/** Takes the columns `first` to `last` one outline level up. */
XQ_API void ws_ungroup_cols(xq_worksheet* ws, int first, int last);
/** The outline level of row `row` (0 to 7); `*collapsed`, when not NULL, receives 1 when the row is
 *  a collapsed summary row. */
XQ_API int ws_row_outline_level(xq_worksheet* ws, int row, int* collapsed);
/** The outline level of column `col` (0 to 7); `*collapsed` as in ws_row_outline_level(). */
XQ_API int ws_col_outline_level(xq_worksheet* ws, int col, int* collapsed);
/** The deepest outline level of the sheet's rows. */
XQ_API int ws_max_row_outline_level(xq_worksheet* ws);
/** The deepest outline level of the sheet's columns. */
XQ_API int ws_max_col_outline_level(xq_worksheet* ws);
/** Removes every row group. */
XQ_API void ws_delete_row_outline(xq_worksheet* ws);
/** Removes every column group. */
XQ_API void ws_delete_col_outline(xq_worksheet* ws);
/** 1 when a row group's summary row lies below it (the default), 0 when above. */
XQ_API int ws_group_summary_below(xq_worksheet* ws);
/** Puts row groups' summary rows below (non-zero) or above (0) them. */
XQ_API void ws_set_group_summary_below(xq_worksheet* ws, int below);
/** 1 when a column group's summary column lies right of it (the default), 0 when left. */
XQ_API int ws_group_summary_right(xq_worksheet* ws);
/** Puts column groups' summary columns right (non-zero) or left (0) of them. */
XQ_API void ws_set_group_summary_right(xq_worksheet* ws, int right);
/** Links the cells of the range (corners in any order) to `location`: a place in the workbook when
 *  it starts with '#' or reads as a reference, range or defined name ("'My sheet'!B2"), else an
 *  external address (URL, mail, file), percent-encoded where needed. Returns 1, or 0 for a NULL
 *  location, more than 2,079 UTF-16 units, a range out of the sheet. */
XQ_API int ws_add_hyperlink(xq_worksheet* ws, const char* location, int first_row, int first_col, int last_row, int last_col);
/** The number of hyperlinks of the sheet. */
XQ_API int ws_hyperlink_num(xq_worksheet* ws);
/** The index of the first hyperlink covering cell `row`, `col`, or -1 when none does. */
XQ_API int ws_hyperlink_index(xq_worksheet* ws, int row, int col);
/** The location of the hyperlink at `index`, its range written to the four out-pointers (any may be
 *  NULL). NULL for an index out of range. */
XQ_API const char* ws_hyperlink(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
/** Removes the hyperlink at `index`. Returns 1, or 0 for an index out of range. */
XQ_API int ws_delete_hyperlink(xq_worksheet* ws, int index);
/** 1 when the sheet is protected. */
XQ_API int ws_is_protected(xq_worksheet* ws);
/** Protects the sheet, locking the actions `items` (SheetProtectEnum bits) with `password` (NULL or
 *  empty for none; only its legacy hash is kept). Returns 1, or 0 for a password holding characters
 *  other programs refuse. */
XQ_API int ws_protect(xq_worksheet* ws, SheetProtectEnum items, const char* password);
/** Lifts the sheet's protection; cells unlocked by ws_protect_range() are locked again. */
XQ_API void ws_unprotect(xq_worksheet* ws);
/** Protects the sheet so that only the cells of the range stay locked: every other cell is unlocked,
 *  and the sheet is protected against every action but selecting. Returns 1, or 0 for a range out of
 *  the sheet. */
XQ_API int ws_protect_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
/** Adds the range as one that stays editable under protection, titled "Range1", "Range2" and so on,
 *  and protects the sheet against every action but selecting. Returns 1, or 0 for a range out of the
 *  sheet. */
XQ_API int ws_set_editable_range(xq_worksheet* ws, int first_row, int first_col, int last_row, int last_col);
/** The number of editable ranges. */
XQ_API int ws_editable_range_count(xq_worksheet* ws);
/** The title of the editable range at `index` (0 is first), its corners written to the out-pointers
 *  (any may be NULL). NULL for an index out of range. */
XQ_API const char* ws_get_editable_range(xq_worksheet* ws, int index, int* first_row, int* first_col, int* last_row, int* last_col);
/** Removes the editable range at `index`. Returns 1, or 0 for an index out of range. */
XQ_API int ws_delete_editable_range(xq_worksheet* ws, int index);
/** The sheet view's zoom in percent; 0 when the view sets none, which other programs show at 100. */
XQ_API int ws_zoom(xq_worksheet* ws);
/** Sets the zoom, 10 to 400 percent; another value changes nothing. */
XQ_API void ws_set_zoom(xq_worksheet* ws, int zoom);
/** 1 when the sheet is shown right to left. */
XQ_API int ws_right_to_left(xq_worksheet* ws);
/** Shows the sheet right to left (non-zero) or left to right (0). */
XQ_API void ws_set_right_to_left(xq_worksheet* ws, int on);
/** Writes the cell shown at the view's top-left corner to `*row`, `*col` (0, 0 when the sheet has
 *  no view). */
XQ_API void ws_topleft_cell(xq_worksheet* ws, int* row, int* col);
/** Scrolls the view so that cell `row`, `col` shows at its top-left. Refused for a cell out of the
 *  sheet. */
XQ_API void ws_set_topleft_cell(xq_worksheet* ws, int row, int col);
/** Writes the view's active cell to `*row`, `*col` (0, 0 when the view has no selection). */
XQ_API void ws_active_cell(xq_worksheet* ws, int* row, int* col);
/** Sets the view's active cell. Refused for a cell out of the sheet. */
XQ_API void ws_set_active_cell(xq_worksheet* ws, int row, int col);
/** Writes the cell at which the view is split to `*row`, `*col` (0, 0 when it is not split). */
XQ_API void ws_split_cell(xq_worksheet* ws, int* row, int* col);
/** Splits the view at cell `row`, `col` (a split, not a frozen pane). Refused for a cell out of the
 *  sheet. */
XQ_API void ws_set_split_cell(xq_worksheet* ws, int row, int col);
/** 1 when the view shows gridlines (the default). */
XQ_API int ws_display_gridlines(xq_worksheet* ws);
/** Shows (non-zero) or hides (0) the gridlines in the view. */
XQ_API void ws_set_display_gridlines(xq_worksheet* ws, int on);
/** The number of manual page breaks between rows. */
XQ_API int ws_row_break_count(xq_worksheet* ws);
/** The row that starts a new page at break `index` (0 is first), or -1 for an index out of range. */
XQ_API int ws_row_break(xq_worksheet* ws, int index);
/** Adds (non-zero `on`) or removes (0) a page break so that row `row` starts a new page. Returns 1,
 *  or 0 for a row out of the sheet. */
XQ_API int ws_set_row_break(xq_worksheet* ws, int row, int on);
/** The number of manual page breaks between columns. */
XQ_API int ws_col_break_count(xq_worksheet* ws);
/** The column that starts a new page at break `index`, or -1 for an index out of range. */
XQ_API int ws_col_break(xq_worksheet* ws, int index);
/** Adds or removes a page break so that column `col` starts a new page. Returns 1, or 0 for a column
 *  out of the sheet. */
XQ_API int ws_set_col_break(xq_worksheet* ws, int col, int on);
/** 1 when gridlines are printed. */
XQ_API int ws_print_gridlines(xq_worksheet* ws);
/** Prints the gridlines (non-zero) or not (0). */
XQ_API void ws_set_print_gridlines(xq_worksheet* ws, int on);
/** 1 when row and column headings are printed. */
XQ_API int ws_print_headings(xq_worksheet* ws);
/** Prints the row and column headings (non-zero) or not (0). */
XQ_API void ws_set_print_headings(xq_worksheet* ws, int on);
/** 1 when the printed sheet is centred horizontally on the page. */
XQ_API int ws_h_centered_printing(xq_worksheet* ws);
/** Centres the printed sheet horizontally (non-zero) or not (0). */
XQ_API void ws_set_h_centered_printing(xq_worksheet* ws, int on);
/** 1 when the printed sheet is centred vertically on the page. */
XQ_API int ws_v_centered_printing(xq_worksheet* ws);
/** Centres the printed sheet vertically (non-zero) or not (0). */
XQ_API void ws_set_v_centered_printing(xq_worksheet* ws, int on);
/** The left page margin in inches. */
XQ_API double ws_left_margin(xq_worksheet* ws);
/** Sets the left page margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_left_margin(xq_worksheet* ws, double margin);
/** The right page margin in inches. */
XQ_API double ws_right_margin(xq_worksheet* ws);
/** Sets the right page margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_right_margin(xq_worksheet* ws, double margin);
/** The top page margin in inches. */
XQ_API double ws_top_margin(xq_worksheet* ws);
/** Sets the top page margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_top_margin(xq_worksheet* ws, double margin);
/** The bottom page margin in inches. */
XQ_API double ws_bottom_margin(xq_worksheet* ws);
/** Sets the bottom page margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_bottom_margin(xq_worksheet* ws, double margin);
/** The distance of the page header from the page's top edge, in inches. */
XQ_API double ws_header_margin(xq_worksheet* ws);
/** Sets the header margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_header_margin(xq_worksheet* ws, double margin);
/** The distance of the page footer from the page's bottom edge, in inches. */
XQ_API double ws_footer_margin(xq_worksheet* ws);
/** Sets the footer margin in inches. Refused for a NaN or infinite value. */
XQ_API void ws_set_footer_margin(xq_worksheet* ws, double margin);
/** The paper size number (1 is Letter, 9 is A4; the numbers of the file format). */
XQ_API int ws_paper(xq_worksheet* ws);
/** Sets the paper size number. Returns 1, or 0 for a number outside 1 to 118. */
XQ_API int ws_set_paper(xq_worksheet* ws, int paper);
/** The print scale in percent as set or loaded (10 to 400); a sheet that never had one answers 1. */
XQ_API int ws_print_scale(xq_worksheet* ws);
/** Sets the print scale, 10 to 400 percent, and turns fitting to pages off; another value changes
 *  nothing. */
XQ_API void ws_set_print_scale(xq_worksheet* ws, int scale);
/** The page orientation. */
XQ_API PageOrientEnum ws_page_orientation(xq_worksheet* ws);
/** Sets the page orientation; a value outside PageOrientEnum is refused. */
XQ_API void ws_set_page_orientation(xq_worksheet* ws, PageOrientEnum orientation);
/** How cells holding error values are printed. */
XQ_API PrintErrorEnum ws_print_errors(xq_worksheet* ws);
/** Sets how cells holding error values are printed; a value outside PrintErrorEnum is refused. */
XQ_API void ws_set_print_errors(xq_worksheet* ws, PrintErrorEnum way);
/** The number of pages tall the sheet is fitted to when fitting is on; 0 leaves the height free. */
XQ_API int ws_fit_page_height(xq_worksheet* ws);
/** Asks for fitting to pages, `pages` tall (0: as many as needed). A negative count is refused. */
XQ_API void ws_set_fit_page_height(xq_worksheet* ws, int pages);
/** The number of pages wide the sheet is fitted to when fitting is on; 0 leaves the width free. */
XQ_API int ws_fit_page_width(xq_worksheet* ws);
/** Asks for fitting to pages, `pages` wide (0: as many as needed). A negative count is refused. */
XQ_API void ws_set_fit_page_width(xq_worksheet* ws, int pages);
/** The page header text with its formatting codes (`&C&P` and the like), or NULL when it has none. */
XQ_API const char* ws_page_header(xq_worksheet* ws);
/** Sets the page header text, formatting codes included (NULL clears it). Refused past 255 UTF-16
 *  units. */
XQ_API void ws_set_page_header(xq_worksheet* ws, const char* text);
/** The page footer text, or NULL when it has none. */
XQ_API const char* ws_page_footer(xq_worksheet* ws);
/** Sets the page footer text (NULL clears it). Refused past 255 UTF-16 units. */
XQ_API void ws_set_page_footer(xq_worksheet* ws, const char* text);

/* Styles. */
/** Gives the style the number format `code` ("0.00", "yyyy-mm-dd", "#,##0 [$EUR]"), added to the
 *  workbook's formats when new. Returns the format's id, or -1 when refused: a NULL code, more than
 *  255 UTF-16 units, a workbook without a worksheet. */
XQ_API int style_set_numfmt(xq_style* style, const char* code);
/** The code of the style's number format, or NULL when the format has none. */
XQ_API const char* style_numfmt_code(xq_style* style);
/** The id of the style's number format: ids below 164 are built in, custom formats follow. */
XQ_API int style_numfmt_id(xq_style* style);
/** Gives the style the number format of id `id`. Returns 1, or 0 for an id the workbook does not
 *  have. */
XQ_API int style_set_numfmt_id(xq_style* style, int id);
/** Sets the font name (at most 31 UTF-16 units) and its size in points (1 to 409; 0 keeps the size).
 *  Refused: a NULL name, a name too long, a size out of range. */
XQ_API void style_set_font(xq_style* style, const char* name, int size);
/** The font name. */
XQ_API const char* style_font_name(xq_style* style);
/** The font size in whole points. */
XQ_API int style_font_size(xq_style* style);
/** Sets the font size in points, 1 to 409. Refused out of that range. */
XQ_API void style_set_font_size(xq_style* style, int size);
/** 1 when the font is italic. */
XQ_API int style_italic(xq_style* style);
/** Makes the font italic (non-zero) or not (0). */
XQ_API void style_set_italic(xq_style* style, int on);
/** 1 when the font is struck out. */
XQ_API int style_strikeout(xq_style* style);
/** Strikes the font out (non-zero) or not (0). */
XQ_API void style_set_strikeout(xq_style* style, int on);
/** The font colour as ARGB (0xFF000000 is opaque black). */
XQ_API unsigned long style_font_color(xq_style* style);
/** Sets the font colour as ARGB (see encode_argb()). */
XQ_API void style_set_font_color(xq_style* style, unsigned long color);
/** 1 when the font is bold. */
XQ_API int style_bold(xq_style* style);
/** Makes the font bold (non-zero) or not (0). */
XQ_API void style_set_bold(xq_style* style, int on);
/** Whether the font is on the baseline, subscript or superscript. */
XQ_API VertAlignRunEnum style_font_vert_align(xq_style* style);
/** Sets the font's vertical position; a value outside VertAlignRunEnum is refused. */
XQ_API void style_set_font_vert_align(xq_style* style, VertAlignRunEnum align);
/** The font's underline. */
XQ_API UnderlineEnum style_underlined(xq_style* style);
/** Sets the font's underline; a value outside UnderlineEnum is refused. */
XQ_API void style_set_underline(xq_style* style, UnderlineEnum underline);
/** The line style of the border side `index`; XQ_BORDER_STYLE_NONE for the groups XQ_BORDER_OUTLINE
 *  and XQ_BORDER_INNER, and for a diagonal direction that is off. */
XQ_API BorderStyleEnum style_border(xq_style* style, BorderIndexEnum index);
/** Sets the line style of the border side `index` (XQ_BORDER_OUTLINE sets the four outer sides,
 *  XQ_BORDER_INNER the two inner lines). Returns 1, or 0 for a value outside the enumerations. */
XQ_API int style_set_border(xq_style* style, BorderIndexEnum index, BorderStyleEnum line);
/** The colour (ARGB) of the border side `index`; 0 for a group or a diagonal direction that is off. */
XQ_API unsigned long style_border_color(xq_style* style, BorderIndexEnum index);
/** Sets the colour (ARGB) of the border side `index` or of a group of sides. Returns 1, or 0 for an
 *  index outside BorderIndexEnum. */
XQ_API int style_set_border_color(xq_style* style, BorderIndexEnum index, unsigned long color);
/** The fill pattern. */
XQ_API PatternTypeEnum style_fill_pattern(xq_style* style);
/** Sets the fill pattern (XQ_PATTERN_SOLID for a plain colour); a value outside PatternTypeEnum is
 *  refused. */
XQ_API void style_set_fill_pattern(xq_style* style, PatternTypeEnum pattern);
/** The pattern's foreground colour as ARGB; a solid fill shows this colour. */
XQ_API unsigned long style_pattern_fg_color(xq_style* style);
/** Sets the pattern's foreground colour as ARGB. */
XQ_API void style_set_pattern_fg_color(xq_style* style, unsigned long color);
/** The pattern's background colour as ARGB. */
XQ_API unsigned long style_pattern_bg_color(xq_style* style);
/** Sets the pattern's background colour as ARGB. */
XQ_API void style_set_pattern_bg_color(xq_style* style, unsigned long color);
/** The horizontal alignment. */
XQ_API HAlignEnum style_align_h(xq_style* style);
/** Sets the horizontal alignment; a value outside HAlignEnum is refused. */
XQ_API void style_set_align_h(xq_style* style, HAlignEnum align);
/** The vertical alignment. */
XQ_API VAlignEnum style_align_v(xq_style* style);
/** Sets the vertical alignment; a value outside VAlignEnum is refused. */
XQ_API void style_set_align_v(xq_style* style, VAlignEnum align);
/** 1 when text wraps within the cell. */
XQ_API int style_wrap(xq_style* style);
/** Wraps text within the cell (non-zero) or not (0). */
XQ_API void style_set_wrap(xq_style* style, int on);
/** The text rotation in degrees, -90 (downward) to 90 (upward). */
XQ_API int style_rotation(xq_style* style);
/** Sets the text rotation in degrees from -90 to 90; values beyond are held to the nearest end. */
XQ_API void style_set_rotation(xq_style* style, int degrees);
/** The indent level. */
XQ_API int style_indent(xq_style* style);
/** Sets the indent level, 0 to 250. Refused out of that range. */
XQ_API void style_set_indent(xq_style* style, int level);
/** 1 when text shrinks to fit the cell. */
XQ_API int style_shrink_to_fit(xq_style* style);
/** Shrinks text to fit the cell (non-zero) or not (0). */
XQ_API void style_set_shrink_to_fit(xq_style* style, int on);
/** 1 when the cell is locked while its sheet is protected (the default). */
XQ_API int style_cell_locked(xq_style* style);
/** Locks (non-zero) or unlocks (0) the cell under sheet protection. */
XQ_API void style_set_cell_locked(xq_style* style, int on);
/** 1 when the cell's formula is hidden while its sheet is protected. */
XQ_API int style_cell_hidden(xq_style* style);
/** Hides (non-zero) or shows (0) the cell's formula under sheet protection. */
XQ_API void style_set_cell_hidden(xq_style* style, int on);
/** Leaves the number format out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_numfmt(xq_style* style);
/** Leaves the font out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_font(xq_style* style);
/** Leaves the border out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_border(xq_style* style);
/** Leaves the fill out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_fill(xq_style* style);
/** Leaves the alignment out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_alignment(xq_style* style);
/** Leaves the protection flags out of the style, so that applying it keeps the cell's own. */
XQ_API void style_unapply_protection(xq_style* style);
/** Gives back a style handle made by wb_get_named_style(), wb_make_normal_style(),
 *  wb_add_custom_style(), ws_get_cell_style() or rt_text(); the handle becomes invalid. A sheet's
 *  scratch style (ws_cell_style()) is only reset. */
XQ_API void style_release(xq_style* style);

/* Rich texts. */
/** The number of runs. */
XQ_API int rt_segments_num(xq_richtext* rt);
/** The runs' texts joined, or NULL for an empty rich text. */
XQ_API const char* rt_plain_text(xq_richtext* rt);
/** The text of the run at `index` (0 is first), or NULL for an index out of range. When `style` is
 *  not NULL, `*style` receives a new style handle of "normal" carrying only the run's font name and
 *  its size cut to whole points (a bold run gives a style that is not bold), to give back with
 *  style_release(). */
XQ_API const char* rt_text(xq_richtext* rt, int index, xq_style** style);
/** Appends a run of `text` with the font of `style` (NULL: the default font). A NULL or empty text,
 *  or a style of another document, changes nothing. */
XQ_API void rt_append(xq_richtext* rt, const char* text, xq_style* style);
/** Inserts a run before the run at `index`; an index past the end appends. */
XQ_API void rt_insert(xq_richtext* rt, int index, const char* text, xq_style* style);
/** Removes the run at `index`; an index out of range changes nothing. */
XQ_API void rt_remove(xq_richtext* rt, int index);
/** Replaces the text and font of the run at `index`; a NULL or empty text changes nothing. */
XQ_API void rt_modify(xq_richtext* rt, int index, const char* text, xq_style* style);
/** Gives back a rich text made by wb_make_richtext(); the handle becomes invalid. A cell's rich text
 *  from ws_get_richtext() is only emptied. */
XQ_API void rt_release(xq_richtext* rt);

/* Tables. */
/** The table's name, valid until the table is renamed (with td_set_display_name() too). */
XQ_API const char* td_name(xq_tabledef* td);
/** Writes the table's range, header and totals rows included, to the four out-pointers (any may be
 *  NULL). */
XQ_API void td_range(xq_tabledef* td, int* first_row, int* first_col, int* last_row, int* last_col);
/** The table's display name, by which formulas refer to it. */
XQ_API const char* td_display_name(xq_tabledef* td);
/** Sets the display name; blanks become '_'. Every formula, defined name and sheet feature calling
 *  the table by the former name (in any letter case, unless another table of the workbook has
 *  exactly the spelling it calls) calls it by the new one. A table whose name
 *  equals its display name, as tables made here and by spreadsheet programs have, takes the new
 *  name too, and the handle stays valid; the former name is free for another table or defined name.
 *  Refused: a NULL name, a name breaking the rules of wb_set_defined_name() or taken by another
 *  table (its name or display name) or defined name. */
XQ_API void td_set_display_name(xq_tabledef* td, const char* name);
/** The table's comment, or NULL when it has none. */
XQ_API const char* td_comment(xq_tabledef* td);
/** Sets the table's comment; NULL is refused. */
XQ_API void td_set_comment(xq_tabledef* td, const char* comment);
/** The name of column `index` (0 is the table's first column), or NULL for an index out of range. */
XQ_API const char* td_col_name(xq_tabledef* td, int index);
/** Renames column `index`, and every structured reference to it in the workbook's formulas,
 *  defined names and sheet features. Returns 1, or 0 for an index out of range and a name
 *  that is NULL, empty or that another column has (in any letter case). */
XQ_API int td_set_col_name(xq_tabledef* td, int index, const char* name);
/** Inserts a column named `name` before column `index` and widens the table by one column. Returns 1
 *  or 0, refused as td_set_col_name(). */
XQ_API int td_insert_col(xq_tabledef* td, int index, const char* name);
/** Deletes column `index` from the table, with the slicers filtering it and their caches; deleting the
 *  only column deletes the table and its handle. */
XQ_API void td_delete_col_by_index(xq_tabledef* td, int index);
/** Deletes the column named `name`: the column of exactly that name, else the first whose name equals
 *  it ignoring case, as formulas find columns. */
XQ_API void td_delete_col(xq_tabledef* td, const char* name);
/** Sets the label of the totals row's first cell, written into that cell while the totals row shows.
 *  NULL is refused. */
XQ_API void td_set_totals_row_label(xq_tabledef* td, const char* label);
/** Shows (non-zero) or hides (0) the totals row. Showing it moves the cells below the table, across
 *  its columns, down one row, as ws_shift_range_down() does, and adds that row to the range, labelled
 *  "Total" unless a label was set; hiding deletes the row so that those cells move back up. Either is
 *  refused as that shift is (a table or merge below crossing the table's columns, a value in those
 *  columns pushed off the sheet); showing also when the range ends on the sheet's last row or another table touches the
 *  row below it. */
XQ_API void td_set_display_total(xq_tabledef* td, int on);
/** The function of column `index`'s cell in the totals row. */
XQ_API TotalsFuncEnum td_totals_row_func(xq_tabledef* td, int index);
/** Sets the function of column `index` in the totals row. Without a totals row, one is shown first
 *  as td_set_display_total() shows it (the cells below move down), and where that is refused nothing
 *  changes; XQ_TOTALS_NONE shows none. Refused: a value outside TotalsFuncEnum, and
 *  XQ_TOTALS_CUSTOM, whose formula cannot be given here. An index out of range changes nothing. */
XQ_API void td_set_totals_row_func(xq_tabledef* td, int index, TotalsFuncEnum func);
/** The table's style name ("TableStyleMedium2" and the like), or NULL for none. */
XQ_API const char* td_style_name(xq_tabledef* td);
/** Sets the table's style by name. NULL is refused. */
XQ_API void td_set_style_name(xq_tabledef* td, const char* name);
/** Sets one of the built-in table styles by its number: 0 to 20 the light styles, 21 to 48 the
 *  medium, 49 to 59 the dark. Refused for another number. */
XQ_API void td_set_preset_style(xq_tabledef* td, int number);
/** 1 when the table's rows are banded. */
XQ_API int td_row_strips(xq_tabledef* td);
/** Bands the table's rows (non-zero) or not (0). */
XQ_API void td_set_row_strips(xq_tabledef* td, int on);

/* Conversion helpers.
 * The text helpers take a buffer or NULL: called with NULL they return the length the text needs
 * (without its terminator); the caller then passes room for that length plus one. */
/** The message of the last refusal or warning, or "" when there has been none. The channel is one
 *  for the process: a success does not clear it, and another thread's refusal replaces it. The text
 *  is this thread's copy, valid until its next run_msg(). It is always valid UTF-8: a byte of a
 *  quoted name or path that is not shows as `\xHH` (two upper-case hex digits). */
XQ_API const char* run_msg(void);
/** Copies the UTF-8 `text` into `buffer` with its terminator and returns its length in bytes; with a
 *  NULL buffer only returns the length. -1 for a NULL text. */
XQ_API int to_ansi_string(const char* text, char* buffer);
/** Converts the UTF-8 `text` to a wide (UTF-32) text in `buffer` and returns its length in
 *  characters; with a NULL buffer only returns the length. -1 for a NULL text or invalid UTF-8. */
XQ_API int to_wide_string(const char* text, wchar_t* buffer);
/** Reads an A1 reference ("B3", "$B$3") into `*row` and `*col` (from 1). Returns 1, or 0 for a text
 *  that is no cell reference or names a cell past the sheet (XFE1, A1048577); NULL writes 0 and 0
 *  and returns 1. */
XQ_API int a1_to_row_col(const char* reference, int* row, int* col);
/** As a1_to_row_col(), for a wide text. 0 for a wide text that is no valid Unicode. */
XQ_API int wide_a1_to_row_col(const wchar_t* reference, int* row, int* col);
/** Writes the A1 reference of `row`, `col` (from 1) into `buffer` and returns its length; with a
 *  NULL buffer only returns the length. A cell out of the sheet gives an empty text and 0. */
XQ_API int row_col_to_a1(int row, int col, char* buffer);
/** The colour of the parts `red`, `green`, `blue` (0 to 255 each), with an alpha of 0. Use
 *  encode_argb() for the opaque colours styles take. */
XQ_API unsigned long encode_rgb(int red, int green, int blue);
/** Writes the red, green and blue parts (0 to 255) of `color`. */
XQ_API void decode_rgb(unsigned long color, int* red, int* green, int* blue);
/** The ARGB colour of the four parts, 0 to 255 each; an alpha of 255 is opaque. */
XQ_API unsigned long encode_argb(int red, int green, int blue, int alpha);
/** Writes the four parts (0 to 255) of the ARGB `color`. */
XQ_API void decode_argb(unsigned long color, int* red, int* green, int* blue, int* alpha);
/** The 1900-system serial of a date (1900-01-01 is 1, 1900-02-29 is 60, as other programs count);
 *  years -32767 to 32767. 0.0 for a date that does not exist. */
XQ_API double encode_date(int year, int month, int day);
/** Writes the date of a 1900-system serial; a NaN or infinite serial writes nothing. */
XQ_API void decode_date(double serial, int* year, int* month, int* day);
/** The 1904-system serial of a date (1904-01-01 is 0). 0.0 for a date that does not exist. */
XQ_API double encode_date1904(int year, int month, int day);
/** Writes the date of a 1904-system serial; a NaN or infinite serial writes nothing. */
XQ_API void decode_date1904(double serial, int* year, int* month, int* day);
/** The fraction of a day of a time: hours 0 to 23, minutes and seconds 0 to 59, milliseconds added
 *  as given. DBL_MIN (2.2250738585072014e-308) for a time out of range. */
XQ_API double encode_time(int hour, int minute, int second, int millisecond);
/** Writes the time of day of a serial, to the millisecond. */
XQ_API void decode_time(double serial, int* hour, int* minute, int* second, int* millisecond);
/** The 1900-system serial of a date and time. DBL_MIN for a date or time that does not exist. */
XQ_API double encode_datetime(int year, int month, int day, int hour, int minute, int second, int millisecond);
/** Writes the date and time of day of a 1900-system serial. */
XQ_API void decode_datetime(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                            int* millisecond);
/** The 1904-system serial of a date and time. DBL_MIN for a date or time that does not exist. */
XQ_API double encode_datetime1904(int year, int month, int day, int hour, int minute, int second, int millisecond);
/** Writes the date and time of day of a 1904-system serial. */
XQ_API void decode_datetime1904(double serial, int* year, int* month, int* day, int* hour, int* minute, int* second,
                                int* millisecond);

#ifdef __cplusplus
}
#endif
