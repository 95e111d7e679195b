#pragma once

#include "xqcells/enum.h"

namespace xq {

// One table (list object) of a worksheet: its name, range, columns, totals row and style.
// Code built against this class depends on the order of its operations.
class iTabledef {
public:
    virtual const char* name() const = 0;
    virtual void range(int* first_row, int* first_col, int* last_row, int* last_col) const = 0;
    virtual const char* display_name() const = 0;
    virtual void set_display_name(const char* name) = 0;
    virtual const char* comment() const = 0;
    virtual void set_comment(const char* comment) = 0;
    virtual const char* col_name(int index) const = 0;
    virtual bool set_col_name(int index, const char* name) = 0;
    virtual bool insert_col(int index, const char* name) = 0;
    virtual void delete_col_by_index(int index) = 0;
    virtual void delete_col(const char* name) = 0;
    virtual void set_totals_row_label(const char* label) = 0;
    virtual void set_display_total(bool on) = 0;
    virtual TotalsFuncEnum totals_row_func(int index) const = 0;
    virtual void set_totals_row_func(int index, TotalsFuncEnum func) = 0;
    virtual const char* style_name() const = 0;
    virtual void set_style_name(const char* name) = 0;
    virtual void set_preset_style(int number) = 0;
    virtual bool row_strips() const = 0;
    virtual void set_row_strips(bool on) = 0;
    virtual ~iTabledef() = default;
};

} // namespace xq
