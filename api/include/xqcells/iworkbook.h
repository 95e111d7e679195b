#pragma once

#include "xqcells/enum.h"

namespace xq {

class iRichtext;
class iStyle;
class iWorksheet;

/** The sheet list, workbook settings, defined names, named styles and rich-text factory of one document.
 *  Code built against this class depends on the order of its operations. */
class iWorkbook {
public:
    /** \copydoc ::wb_is_date1904() */
    virtual bool is_date1904() const = 0;
    /** \copydoc ::wb_set_date1904() */
    virtual void set_date1904(bool on) = 0;
    /** \copydoc ::wb_is_a1_ref_mode() */
    virtual bool is_a1_ref_mode() const = 0;
    /** \copydoc ::wb_set_a1_ref_mode() */
    virtual void set_a1_ref_mode(bool on) = 0;
    /** \copydoc ::wb_get_calc_mode() */
    virtual CalcTypeEnum get_calc_mode() const = 0;
    /** \copydoc ::wb_set_calc_mode() */
    virtual void set_calc_mode(CalcTypeEnum type) = 0;
    /** \copydoc ::wb_add_worksheet() */
    virtual iWorksheet* add_worksheet(const char* name) = 0;
    /** \copydoc ::wb_insert_worksheet() */
    virtual iWorksheet* insert_worksheet(int index, const char* name) = 0;
    /** \copydoc ::wb_shift_sheet() */
    virtual void shift_sheet(int from, int to) = 0;
    /** \copydoc ::wb_delete_sheet() */
    virtual void delete_sheet(int index) = 0;
    /** \copydoc ::wb_sheet_count() */
    virtual int sheet_count() const = 0;
    /** \copydoc ::wb_get_sheet() */
    virtual iWorksheet* get_sheet(int index) const = 0;
    /** \copydoc ::wb_sheet_type() */
    virtual int sheet_type(int index) const = 0;
    /** \copydoc ::wb_get_sheet_state() */
    virtual SheetStateEnum get_sheet_state(int index) const = 0;
    /** \copydoc ::wb_set_sheet_state() */
    virtual void set_sheet_state(int index, SheetStateEnum state) = 0;
    /** \copydoc ::wb_sheet_name() */
    virtual const char* sheet_name(int index) const = 0;
    /** \copydoc ::wb_rename_sheet() */
    virtual void rename_sheet(int index, const char* name) = 0;
    /** \copydoc ::wb_get_active_sheet() */
    virtual int get_active_sheet() const = 0;
    /** \copydoc ::wb_set_active_sheet() */
    virtual bool set_active_sheet(int index) = 0;
    /** \copydoc ::wb_set_defined_name() */
    virtual bool set_defined_name(const char* name, const char* expression, const char* local_sheet) = 0;
    /** \copydoc ::wb_defined_name_num() */
    virtual int defined_mame_num() const = 0;
    /** \copydoc ::wb_get_defined_name() */
    virtual const char* get_defined_mame(int index, bool* is_local) const = 0;
    /** \copydoc ::wb_get_local_name() */
    virtual const char* get_local_mame(int index) const = 0;
    /** \copydoc ::wb_get_defined_name_expr() */
    virtual const char* get_defined_mame_expr(int index) const = 0;
    /** \copydoc ::wb_delete_defined_name() */
    virtual void delete_defined_name(int index) = 0;
    /** \copydoc ::wb_get_named_style() */
    virtual iStyle* get_named_style(const char* name) = 0;
    /** \copydoc ::wb_add_custom_style() */
    virtual iStyle* add_custom_style(const char* name, iStyle* style) = 0;
    /** \copydoc ::wb_modify_named_style() */
    virtual bool modify_named_style(const char* name, iStyle* style) = 0;
    /** \copydoc ::wb_make_normal_style() */
    virtual iStyle* make_normal_style() = 0;
    /** \copydoc ::wb_make_richtext() */
    virtual iRichtext* make_richtext() = 0;

protected:
    /** Not for callers: the workbook goes with its document. */
    virtual ~iWorkbook() = default;
};

} // namespace xq
