/*
 * Declares the abstract cell-grid interface of one worktable: reading and writing typed cell
 * values by row and column, and managing styles, row and column sizes and visibility, images,
 * merged ranges, defined names, tabledefs, protection, outlines and hyperlinks. Every member
 * except the destructor is pure virtual, so an implementing class supplies all behavior and
 * callers work only through pointers or references to this type.
 */
#pragma once

#include "xqcells/enum.h"

namespace xq {

// Only pointers to these types appear below, so forward declarations are enough and their full
// definitions stay out of this header.
class iRichtext;
class iStyle;
class iTabledef;

// The cell grid of one worktable; reached only through the worksheet and workbook handles.
// Code built against this class depends on the order of its operations.
class iWorktable {
public:
    // The bounds and counts come back as plain int values with no out-parameter or status, unlike
    // get_cursor below, which writes through two pointers.
    virtual int min_row() const = 0;
    virtual int min_col() const = 0;
    virtual int max_row() const = 0;
    virtual int max_col() const = 0;
    virtual int num_rows() const = 0;
    virtual int num_cols() const = 0;
    virtual int get_id() const = 0;
    virtual void get_cursor(int* row, int* col) const = 0;
    virtual void set_cursor(int row, int col) = 0;
    virtual void set_bg_picture(const char* file) = 0;
    // Returns a plain int, not one of the enums from enum.h, so callers compare against the
    // numeric codes themselves.
    virtual int cell_type(int row, int col) const = 0;
    virtual bool contains_formula(int row, int col) const = 0;
    virtual bool contains_richtext(int row, int col) const = 0;
    // Each typed getter is paired with a setter of the same value type further down, and the
    // getter's return type carries no success flag.
    virtual double get_num(int row, int col) const = 0;
    virtual const char* get_text(int row, int col) const = 0;
    virtual bool get_boolean(int row, int col) const = 0;
    virtual double get_datetime(int row, int col) const = 0;
    virtual iRichtext* get_richtext(int row, int col) const = 0;
    virtual const char* get_formula_expr(int row, int col) const = 0;
    virtual ErrorCodeEnum get_error(int row, int col) const = 0;
    // Every value setter returns bool, so a caller can tell whether the write was accepted at that
    // row and column.
    virtual bool set_num(int row, int col, double value) = 0;
    virtual bool set_text(int row, int col, const char* text) = 0;
    virtual bool set_richtext(int row, int col, iRichtext* text) = 0;
    virtual bool set_datetime(int row, int col, double serial) = 0;
    virtual bool set_boolean(int row, int col, bool value) = 0;
    virtual bool set_error(int row, int col, ErrorCodeEnum code) = 0;
    // The set_formula_* variants below take the same value types as the plain setters, one per
    // type, with ErrorCodeEnum used for the error form.
    virtual bool set_formula(int row, int col, const char* formula) = 0;
    virtual bool set_formula_num(int row, int col, double value) = 0;
    virtual bool set_formula_string(int row, int col, const char* text) = 0;
    virtual bool set_formula_boolean(int row, int col, bool value) = 0;
    virtual bool set_formula_datetime(int row, int col, double serial) = 0;
    virtual bool set_formula_error(int row, int col, ErrorCodeEnum code) = 0;
    // The rectangle is given as first_row, first_col, last_row, last_col, the same order used by
    // set_range_style, merge, add_tabledef and the other range methods.
    virtual void clear_contents(int first_row, int first_col, int last_row, int last_col) = 0;
    // There are two style getters with identical signatures, and the declarations alone do not
    // show how their results differ.
    virtual iStyle* cell_style(int row, int col) const = 0;
    virtual iStyle* get_style(int row, int col) const = 0;
    virtual void set_cell_style(int row, int col, iStyle* style) = 0;
    virtual void set_range_style(int first_row, int first_col, int last_row, int last_col, iStyle* style) = 0;
    virtual bool is_default_row_height(int first, int last) const = 0;
    // The result comes back through the height pointer, in the unit named by the last argument;
    // the bool return reports success.
    virtual bool get_custom_row_height(int first, int last, double* height, RowHeightUnitEnum unit) const = 0;
    virtual void set_custom_row_height(int first, int last, double height, RowHeightUnitEnum unit) = 0;
    virtual bool is_default_col_width(int first, int last) const = 0;
    virtual bool get_custom_col_width(int first, int last, double* width, ColWidthUnitEnum unit) const = 0;
    virtual void set_custom_col_width(int first, int last, double width, ColWidthUnitEnum unit) = 0;
    // Row and column styles have separate removal methods, each taking a single index, while the
    // setters take a first..last span.
    virtual iStyle* row_style(int row) const = 0;
    virtual void set_row_style(int first, int last, iStyle* style) = 0;
    virtual void remove_row_style(int row) = 0;
    virtual iStyle* col_style(int col) const = 0;
    virtual void set_col_style(int first, int last, iStyle* style) = 0;
    virtual void remove_col_style(int col) = 0;
    virtual bool col_hidden(int col) const = 0;
    virtual void set_col_hidden(int first, int last, bool hidden) = 0;
    virtual bool row_hidden(int row) const = 0;
    virtual void set_row_hidden(int first, int last, bool hidden) = 0;
    // Unlike the rectangle methods, insert_row takes the column span first, then the row and a
    // count; delete_row takes the column span first, then a row span, so its argument order
    // differs from insert_row even though both begin with columns.
    virtual bool insert_row(int first_col, int last_col, int row, int count) = 0;
    virtual bool delete_row(int first_col, int last_col, int first_row, int last_row) = 0;
    // Mirrors insert_row and delete_row with the roles of rows and columns swapped: the row span
    // comes first.
    virtual bool insert_col(int first_row, int last_row, int col, int count) = 0;
    virtual bool delete_col(int first_row, int last_row, int first_col, int last_col) = 0;
    // The four image adders each return an int, and they place the picture in different ways: by a
    // cell range, by two cells with offsets, by one cell with size, scale and offset, or at
    // absolute coordinates.
    virtual int add_cell_image(const char* file, int first_row, int first_col, int last_row, int last_col) = 0;
    virtual int add_image_with_two_cells(const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset) = 0;
    virtual int add_image_with_one_cell(const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset) = 0;
    virtual int add_absolute_image(const char* file, int x, int y, int width, int height, double scale) = 0;
    // image_num and get_image_id let callers walk images by index, while the methods after them
    // take a parameter named id rather than an index.
    virtual int image_num() const = 0;
    virtual int get_image_id(int index) const = 0;
    virtual int image_anchor_type(int id) const = 0;
    virtual bool get_anchored_cell(int id, int* row, int* col) const = 0;
    virtual bool get_absolute_coord(int id, int* x, int* y) const = 0;
    // Three removal forms exist: by id, by anchored cell, and by absolute position.
    virtual void delete_image(int id) = 0;
    virtual void remove_image(int row, int col) = 0;
    virtual void remove_absolute_image(int x, int y) = 0;
    // Both data-cell queries return bool and write the cell through the row and col pointers.
    virtual bool first_data_cell(int* row, int* col) const = 0;
    virtual bool last_data_cell(int* row, int* col) const = 0;
    // merged_num and merged_range give index-based iteration over merged rectangles, while unmerge
    // picks its target with a single cell.
    virtual int merged_num() const = 0;
    virtual bool merged_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    virtual bool merge(int first_row, int first_col, int last_row, int last_col) = 0;
    virtual bool unmerge(int row, int col) = 0;
    virtual bool defined_mame_exists(const char* name) const = 0;
    // local_sheet sits beside name and expression; get_defined_mame reports whether an entry is
    // local through its is_local pointer.
    virtual bool set_defined_name(const char* name, const char* expression, const char* local_sheet) = 0;
    virtual int defined_mame_num() const = 0;
    virtual const char* get_defined_mame(int index, bool* is_local) const = 0;
    virtual const char* get_local_mame(int index) const = 0;
    virtual const char* get_defined_mame_expr(int index) const = 0;
    virtual void delete_defined_name(int index) = 0;
    // Tabledefs can be reached by index or by name, but deletion goes only by name;
    // set_tabledef_name returns the tabledef rather than a bool.
    virtual int tabledef_count() const = 0;
    virtual const char* get_tabledef_name(int index) const = 0;
    virtual iTabledef* set_tabledef_name(int index, const char* name) = 0;
    virtual iTabledef* get_tabledef(int index) const = 0;
    virtual iTabledef* get_tabledef_by_name(const char* name) const = 0;
    virtual iTabledef* add_tabledef(const char* name, int first_row, int first_col, int last_row, int last_col) = 0;
    virtual bool delete_tabledef(const char* name) = 0;
    virtual bool is_protected() const = 0;
    // Protection takes a SheetProtectEnum item set and a password, while unprotect takes no
    // arguments and returns nothing.
    virtual bool protect(SheetProtectEnum items, const char* password) = 0;
    virtual void unprotect() = 0;
    virtual bool protect_range(int first_row, int first_col, int last_row, int last_col) = 0;
    virtual bool set_editable_range(int first_row, int first_col, int last_row, int last_col) = 0;
    // Editable ranges come back by index, with the bounds written through four pointers next to
    // the returned text.
    virtual int editable_range_count() const = 0;
    virtual const char* get_editable_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    virtual bool delete_editable_range(int index) = 0;
    virtual void group_rows(int first, int last, bool collapsed) = 0;
    virtual void ungroup_rows(int first, int last) = 0;
    virtual void group_cols(int first, int last, bool collapsed) = 0;
    virtual void ungroup_cols(int first, int last) = 0;
    // Returns the outline level and writes the collapsed state through the pointer.
    virtual int row_outline_level(int row, bool* collapsed) const = 0;
    virtual int col_outline_level(int col, bool* collapsed) const = 0;
    virtual int max_row_outline_level() const = 0;
    virtual int max_col_outline_level() const = 0;
    virtual void delete_row_outline() = 0;
    virtual void delete_col_outline() = 0;
    virtual bool group_summary_below() const = 0;
    virtual void set_group_summary_below(bool below) = 0;
    virtual bool group_summary_right() const = 0;
    virtual void set_group_summary_right(bool right) = 0;
    virtual bool add_hyperlink(const char* location, int first_row, int first_col, int last_row, int last_col) = 0;
    virtual int hyperlink_num() const = 0;
    virtual int hyperlink_index(int row, int col) const = 0;
    // Returns text for the link at index and writes its rectangle through the four pointers;
    // hyperlink_index finds that index from a cell.
    virtual const char* hyperlink(int index, int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    virtual bool delete_hyperlink(int index) = 0;
    // A virtual destructor, so deleting an implementation through an iWorktable pointer runs the
    // derived destructor.
    virtual ~iWorktable() = default;
};

} // namespace xq
