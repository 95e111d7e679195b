#pragma once

#include "xqcells/enum.h"

namespace xq {

/** One table (list object) of a worksheet: its name, range, columns, totals row and style.
 *  Code built against this class depends on the order of its operations. */
class iTabledef {
public:
    /** \copydoc ::td_name() */
    virtual const char* name() const = 0;
    /** \copydoc ::td_range() */
    virtual void range(int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    /** \copydoc ::td_display_name() */
    virtual const char* display_name() const = 0;
    /** \copydoc ::td_set_display_name() */
    virtual void set_display_name(const char* name) = 0;
    /** \copydoc ::td_comment() */
    virtual const char* comment() const = 0;
    /** \copydoc ::td_set_comment() */
    virtual void set_comment(const char* comment) = 0;
    /** \copydoc ::td_col_name() */
    virtual const char* col_name(int index) const = 0;
    /** \copydoc ::td_set_col_name() */
    virtual bool set_col_name(int index, const char* name) = 0;
    /** \copydoc ::td_insert_col() */
    virtual bool insert_col(int index, const char* name) = 0;
    /** \copydoc ::td_delete_col_by_index() */
    virtual void delete_col_by_index(int index) = 0;
    /** \copydoc ::td_delete_col() */
    virtual void delete_col(const char* name) = 0;
    /** \copydoc ::td_set_totals_row_label() */
    virtual void set_totals_row_label(const char* label) = 0;
    /** \copydoc ::td_set_display_total() */
    virtual void set_display_total(bool on) = 0;
    /** \copydoc ::td_totals_row_func() */
    virtual TotalsFuncEnum totals_row_func(int index) const = 0;
    /** \copydoc ::td_set_totals_row_func() */
    virtual void set_totals_row_func(int index, TotalsFuncEnum func) = 0;
    /** \copydoc ::td_style_name() */
    virtual const char* style_name() const = 0;
    /** \copydoc ::td_set_style_name() */
    virtual void set_style_name(const char* name) = 0;
    /** \copydoc ::td_set_preset_style() */
    virtual void set_preset_style(int number) = 0;
    /** \copydoc ::td_row_strips() */
    virtual bool row_strips() const = 0;
    /** \copydoc ::td_set_row_strips() */
    virtual void set_row_strips(bool on) = 0;

protected:
    /** Not for callers: a table handle goes with its table or its document. */
    virtual ~iTabledef() = default;
};

} // namespace xq
