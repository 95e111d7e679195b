/*
 * Each spy class implements one xq interface by writing the called method's name into a shared
 * spy_record and answering from it: bool results come from record.answer, bool arguments are
 * appended to record.flags, tabledef results are record.table, and other results are fixed values
 * such as 1, 'x', "spy", null or the enumerator of value 1. shell_calls maps C function names to
 * lambdas that call each function once, with fixed arguments, on the handles in a shell_handles
 * and turn its result into a long. A test joins the two through one record, then reads the
 * operation, the flags and the returned number.
 */
#pragma once

// One recording implementation per interface class, and one call per C function, so that the
// shells can be checked against their lists in tables.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/handle_registry.h"
#include "xqcells/xqcells.h"

namespace shell_test {

// What the last operation saw, and what the next one answers.
struct spy_record {
    // Overwritten first thing by each spy method, so only the latest call survives: two calls in a
    // row leave just the second name. It holds the interface method's name, such as "is_date1904",
    // not the C function's name, such as "wb_is_date1904".
    std::string operation;
    // Bool arguments in call order; the spies only append and never clear, so a test that reuses a
    // record reads the last element for the latest call. For example, a setter called with true
    // and then with false leaves {true, false}.
    std::vector<bool> flags;
    // Returned by the spy methods whose result is bool, so a test can set it to false and see
    // whether the shell's long becomes 0 rather than staying at 1.
    bool answer = true;
    // -1 leaves a flag out-parameter alone; 0 and 1 store false and true.
    int out_flag = -1;
    // Handed back by set_tabledef_name, get_tabledef, get_tabledef_by_name and add_tabledef of
    // spy_ws, the four spy methods that yield an iTabledef; left null, all four give null.
    xq::iTabledef* table = nullptr;
};

// Document fake: the two save methods answer from record.answer, release only records its name,
// and get_workbook gives null whatever the record holds, so no workbook object can be reached from
// this spy.
struct spy_doc : xq::iDocument {
    // Binds a reference, not a copy, so the record must outlive the spy, and a change a test makes
    // to answer or out_flag between calls reaches the very next answer.
    explicit spy_doc(spy_record& r) : record(r) {}
    // Returns null in every case; a workbook spy is a separate spy_wb, reached through its own
    // handle field in shell_handles.
    xq::iWorkbook* get_workbook() override
    {
        record.operation = "get_workbook";
        return nullptr;
    }
    // Although const, it assigns to record: a const member function cannot rebind a reference
    // member, but it can write through it, which is how each const spy method here records its
    // call.
    bool save(const char* path) const override
    {
        record.operation = "save";
        (void)path;
        // The path is dropped unread, so the only thing a test can observe is the operation name
        // and the answer it set beforehand.
        return record.answer;
    }
    // Shares save's answer, so a test that needs save and save_to_csv to give different results
    // must change record.answer between the two calls.
    bool save_to_csv(const char* path) const override
    {
        record.operation = "save_to_csv";
        (void)path;
        return record.answer;
    }
    // Records the name and nothing more: the spy is not destroyed and its registration member is
    // left alone, so the object stays usable after doc_release reaches it.
    void release() override
    {
        record.operation = "release";
    }
    spy_record& record;
    // Built from this spy and the document kind; as a member declared after record, it is
    // constructed once record is bound and its lifetime ends with the spy's.
    xq::api::handle_registration registration{this, xq::api::handle_kind::document};
};

// CSV policy fake: the char getters give 'x', group_size gives 1, the two text getters give "spy",
// and setters store nothing, so no setter changes what a later getter returns.
struct spy_csv : xq::iCSVPolicy {
    explicit spy_csv(spy_record& r) : record(r) {}
    // Through shell_calls the char is cast to long, so 'x' reads as 120 where char is ASCII-coded;
    // any getter here keeps this value whatever set_delimiter received.
    char get_delimiter() const override
    {
        record.operation = "get_delimiter";
        return 'x';
    }
    // The only CSV setter besides is_quote_enabled's getter side whose result comes from
    // record.answer; the delimiter character is dropped.
    bool set_delimiter(char delimiter) override
    {
        record.operation = "set_delimiter";
        (void)delimiter;
        return record.answer;
    }
    char get_quote() const override
    {
        record.operation = "get_quote";
        return 'x';
    }
    // No result, so shell_calls returns 0 for it and the operation name is the only evidence of
    // the call.
    void set_quote(char quote) override
    {
        record.operation = "set_quote";
        (void)quote;
    }
    void set_no_quote() override
    {
        record.operation = "set_no_quote";
    }
    // Answers record.answer rather than any state from set_quote or set_no_quote, which store
    // nothing; a test wanting false sets answer to false first.
    bool is_quote_enabled() const override
    {
        record.operation = "is_quote_enabled";
        return record.answer;
    }
    // Trim characters are not kept, so repeated calls and clear_trim_chars are told apart only by
    // the operation name left after each call.
    void add_trim_char(char trim) override
    {
        record.operation = "add_trim_char";
        (void)trim;
    }
    void clear_trim_chars() override
    {
        record.operation = "clear_trim_chars";
    }
    // The column number is dropped; shell_calls passes 1, and the call is only visible through the
    // name "ignore_column".
    void ignore_column(int column) override
    {
        record.operation = "ignore_column";
        (void)column;
    }
    char decimal_symbol() const override
    {
        record.operation = "decimal_symbol";
        return 'x';
    }
    void set_decimal_symbol(char symbol) override
    {
        record.operation = "set_decimal_symbol";
        (void)symbol;
    }
    char thousand_separator() const override
    {
        record.operation = "thousand_separator";
        return 'x';
    }
    void set_thousand_separator(char separator) override
    {
        record.operation = "set_thousand_separator";
        (void)separator;
    }
    // Fixed at 1, which shell_calls passes through unchanged as the long 1; set_group_size does
    // not alter it.
    int group_size() const override
    {
        record.operation = "group_size";
        return 1;
    }
    void set_group_size(int size) override
    {
        record.operation = "set_group_size";
        (void)size;
    }
    // A string literal has static storage, so the pointer stays valid after return; shell_calls
    // reports it only as non-null, that is 1.
    const char* currency_sign() const override
    {
        record.operation = "currency_sign";
        return "spy";
    }
    void set_currency_sign(const char* sign) override
    {
        record.operation = "set_currency_sign";
        (void)sign;
    }
    // Same "spy" literal as currency_sign, so a test cannot tell the two getters apart by result,
    // only by the operation name.
    const char* datetime_format() const override
    {
        record.operation = "datetime_format";
        return "spy";
    }
    void set_datetime_format(const char* format) override
    {
        record.operation = "set_datetime_format";
        (void)format;
    }
    spy_record& record;
    // Ties this spy to the CSV policy kind; like the other registrations it is a member and so
    // lasts exactly as long as the spy.
    xq::api::handle_registration registration{this, xq::api::handle_kind::csv_policy};
};

// Workbook fake: queries that can fail answer from record.answer, counts and indexes give 1, names
// and expressions give "spy", and every method returning a worksheet, style or richtext gives
// null.
struct spy_wb : xq::iWorkbook {
    // Same reference rule as the other spies: one record can be shared with a spy_ws or spy_style,
    // and then their operation names overwrite one another.
    explicit spy_wb(spy_record& r) : record(r) {}
    // Gives record.answer, not the last value passed to set_date1904, so a test sets answer and
    // flags independently.
    bool is_date1904() const override
    {
        record.operation = "is_date1904";
        return record.answer;
    }
    // The bool is the only argument a test can see from this spy: it is appended to flags. With
    // flag 1 passed through shell_calls, flags gains true.
    void set_date1904(bool on) override
    {
        record.operation = "set_date1904";
        record.flags.push_back(on);
    }
    bool is_a1_ref_mode() const override
    {
        record.operation = "is_a1_ref_mode";
        return record.answer;
    }
    // Like set_date1904, appends its argument; the two setters push onto the same vector, so their
    // entries interleave in call order.
    void set_a1_ref_mode(bool on) override
    {
        record.operation = "set_a1_ref_mode";
        record.flags.push_back(on);
    }
    // The enumerator with underlying value 1 is made by cast, so no member of CalcTypeEnum need be
    // named; through shell_calls it reads as the long 1.
    CalcTypeEnum get_calc_mode() const override
    {
        record.operation = "get_calc_mode";
        return static_cast<CalcTypeEnum>(1);
    }
    void set_calc_mode(CalcTypeEnum type) override
    {
        record.operation = "set_calc_mode";
        (void)type;
    }
    // No worksheet object exists behind this spy, so the result is null whatever name is given.
    xq::iWorksheet* add_worksheet(const char* name) override
    {
        record.operation = "add_worksheet";
        (void)name;
        return nullptr;
    }
    xq::iWorksheet* insert_worksheet(int index, const char* name) override
    {
        record.operation = "insert_worksheet";
        (void)index;
        (void)name;
        return nullptr;
    }
    // Both indexes are dropped; the call is seen only as "shift_sheet", and sheet_count still
    // gives 1 afterwards.
    void shift_sheet(int from, int to) override
    {
        record.operation = "shift_sheet";
        (void)from;
        (void)to;
    }
    void delete_sheet(int index) override
    {
        record.operation = "delete_sheet";
        (void)index;
    }
    // Fixed at 1, untouched by add_worksheet, insert_worksheet or delete_sheet, which store
    // nothing.
    int sheet_count() const override
    {
        record.operation = "sheet_count";
        return 1;
    }
    // Null for every index, so a test reaches a worksheet spy only through its own handle.
    xq::iWorksheet* get_sheet(int index) const override
    {
        record.operation = "get_sheet";
        (void)index;
        return nullptr;
    }
    int sheet_type(int index) const override
    {
        record.operation = "sheet_type";
        (void)index;
        return 1;
    }
    // The same operation name "get_sheet_state" is written by spy_ws, so with a shared record the
    // name alone does not say which spy was called.
    SheetStateEnum get_sheet_state(int index) const override
    {
        record.operation = "get_sheet_state";
        (void)index;
        return static_cast<SheetStateEnum>(1);
    }
    void set_sheet_state(int index, SheetStateEnum state) override
    {
        record.operation = "set_sheet_state";
        (void)index;
        (void)state;
    }
    // Returns the "spy" literal for any index; rename_sheet does not change it.
    const char* sheet_name(int index) const override
    {
        record.operation = "sheet_name";
        (void)index;
        return "spy";
    }
    void rename_sheet(int index, const char* name) override
    {
        record.operation = "rename_sheet";
        (void)index;
        (void)name;
    }
    int get_active_sheet() const override
    {
        record.operation = "get_active_sheet";
        return 1;
    }
    // Answers record.answer for any index, so an index outside the single reported sheet still
    // succeeds when answer is true.
    bool set_active_sheet(int index) override
    {
        record.operation = "set_active_sheet";
        (void)index;
        return record.answer;
    }
    // All three strings, local_sheet included, are dropped; success is whatever record.answer
    // holds.
    bool set_defined_name(const char* name, const char* expression, const char* local_sheet) override
    {
        record.operation = "set_defined_name";
        (void)name;
        (void)expression;
        (void)local_sheet;
        return record.answer;
    }
    // Reports 1 defined name whatever set_defined_name or delete_defined_name were given.
    int defined_mame_num() const override
    {
        record.operation = "defined_mame_num";
        return 1;
    }
    // The out-parameter rule of spy_record: with out_flag at -1 the pointer is neither read nor
    // written, so a null is_local is fine; 0 stores false, 1 stores true, and any other positive
    // value also stores true because only != 0 is tested, e.g. 2 gives true.
    const char* get_defined_mame(int index, bool* is_local) const override
    {
        record.operation = "get_defined_mame";
        (void)index;
        if (record.out_flag >= 0)
            *is_local = record.out_flag != 0;
        // Returned whether or not the flag was written, so the text result and the out-parameter
        // are checked separately.
        return "spy";
    }
    // Gives the "spy" literal for every index; no scope information is kept.
    const char* get_local_mame(int index) const override
    {
        record.operation = "get_local_mame";
        (void)index;
        return "spy";
    }
    const char* get_defined_mame_expr(int index) const override
    {
        record.operation = "get_defined_mame_expr";
        (void)index;
        return "spy";
    }
    // The index is dropped; defined_mame_num still gives 1 afterwards.
    void delete_defined_name(int index) override
    {
        record.operation = "delete_defined_name";
        (void)index;
    }
    // Null whatever name is asked for, so a style spy is reached only through shell_handles.
    xq::iStyle* get_named_style(const char* name) override
    {
        record.operation = "get_named_style";
        (void)name;
        return nullptr;
    }
    // Both the name and the style pointer are dropped, and the result is null; shell_calls passes
    // a null style here.
    xq::iStyle* add_custom_style(const char* name, xq::iStyle* style) override
    {
        record.operation = "add_custom_style";
        (void)name;
        (void)style;
        return nullptr;
    }
    // Unlike the other two style methods here, it has a bool result, taken from record.answer.
    bool modify_named_style(const char* name, xq::iStyle* style) override
    {
        record.operation = "modify_named_style";
        (void)name;
        (void)style;
        return record.answer;
    }
    xq::iStyle* make_normal_style() override
    {
        record.operation = "make_normal_style";
        return nullptr;
    }
    // Null, so no richtext spy comes from the workbook; spy_rt has its own handle.
    xq::iRichtext* make_richtext() override
    {
        record.operation = "make_richtext";
        return nullptr;
    }
    spy_record& record;
    // Ties the workbook spy to the workbook kind for as long as the spy exists.
    xq::api::handle_registration registration{this, xq::api::handle_kind::workbook};
};

// Worksheet fake, the largest: getters give 1, "spy", null, record.answer or the enumerator of
// value 1; bool arguments go to flags; tabledef results are record.table; and out-parameters other
// than the outline flags are left unwritten.
struct spy_ws : xq::iWorksheet {
    explicit spy_ws(spy_record& r) : record(r) {}
    // The four extent getters all give 1, so the sheet looks like a single cell at row 1, column 1
    // whatever was set.
    int min_row() const override
    {
        record.operation = "min_row";
        return 1;
    }
    int min_col() const override
    {
        record.operation = "min_col";
        return 1;
    }
    int max_row() const override
    {
        record.operation = "max_row";
        return 1;
    }
    int max_col() const override
    {
        record.operation = "max_col";
        return 1;
    }
    // Writes "name", the same operation string spy_td::name writes, so with a shared record the
    // handle used decides which spy answered.
    const char* name() const override
    {
        record.operation = "name";
        return "spy";
    }
    // The new name is dropped; name still returns "spy" afterwards.
    bool set_name(const char* name) override
    {
        record.operation = "set_name";
        (void)name;
        return record.answer;
    }
    int sheet_type() const override
    {
        record.operation = "sheet_type";
        return 1;
    }
    SheetStateEnum get_sheet_state() const override
    {
        record.operation = "get_sheet_state";
        return static_cast<SheetStateEnum>(1);
    }
    // Gives 1 for any cell, independent of whatever set_num or set_text received.
    int cell_type(int row, int col) const override
    {
        record.operation = "cell_type";
        (void)row;
        (void)col;
        return 1;
    }
    // The two content tests share record.answer, so setting answer true makes a cell appear to
    // hold both a formula and rich text.
    bool contains_formula(int row, int col) const override
    {
        record.operation = "contains_formula";
        (void)row;
        (void)col;
        return record.answer;
    }
    bool contains_richtext(int row, int col) const override
    {
        record.operation = "contains_richtext";
        (void)row;
        (void)col;
        return record.answer;
    }
    // Gives the double 1, which shell_calls casts to long; a cast truncates toward zero, so 1.0
    // gives 1, while a value such as 0.9 would have given 0.
    double get_num(int row, int col) const override
    {
        record.operation = "get_num";
        (void)row;
        (void)col;
        return 1;
    }
    // The literal outlives the call; shell_calls reports it only as non-null, so the text content
    // is not compared.
    const char* get_text(int row, int col) const override
    {
        record.operation = "get_text";
        (void)row;
        (void)col;
        return "spy";
    }
    // Answers record.answer, not the last value given to set_boolean.
    bool get_boolean(int row, int col) const override
    {
        record.operation = "get_boolean";
        (void)row;
        (void)col;
        return record.answer;
    }
    double get_datetime(int row, int col) const override
    {
        record.operation = "get_datetime";
        (void)row;
        (void)col;
        return 1;
    }
    // Null for any cell, matching make_richtext of spy_wb, which also gives null.
    xq::iRichtext* get_richtext(int row, int col) const override
    {
        record.operation = "get_richtext";
        (void)row;
        (void)col;
        return nullptr;
    }
    const char* get_formula_expr(int row, int col) const override
    {
        record.operation = "get_formula_expr";
        (void)row;
        (void)col;
        return "spy";
    }
    // The enumerator of value 1, made by cast; through shell_calls it reads as the long 1.
    ErrorCodeEnum get_error(int row, int col) const override
    {
        record.operation = "get_error";
        (void)row;
        (void)col;
        return static_cast<ErrorCodeEnum>(1);
    }
    // The value is dropped, and the result is record.answer; get_num still gives 1 afterwards.
    bool set_num(int row, int col, double value) override
    {
        record.operation = "set_num";
        (void)row;
        (void)col;
        (void)value;
        return record.answer;
    }
    bool set_text(int row, int col, const char* text) override
    {
        record.operation = "set_text";
        (void)row;
        (void)col;
        (void)text;
        return record.answer;
    }
    // Appends the value before returning, so a failing answer still leaves the argument in flags;
    // a test can check both the result and what arrived.
    bool set_boolean(int row, int col, bool value) override
    {
        record.operation = "set_boolean";
        (void)row;
        (void)col;
        record.flags.push_back(value);
        return record.answer;
    }
    bool set_datetime(int row, int col, double serial) override
    {
        record.operation = "set_datetime";
        (void)row;
        (void)col;
        (void)serial;
        return record.answer;
    }
    bool set_richtext(int row, int col, xq::iRichtext* text) override
    {
        record.operation = "set_richtext";
        (void)row;
        (void)col;
        (void)text;
        return record.answer;
    }
    // Dropped code, answer from record; shell_calls passes the enumerator of value 1.
    bool set_error(int row, int col, ErrorCodeEnum code) override
    {
        record.operation = "set_error";
        (void)row;
        (void)col;
        (void)code;
        return record.answer;
    }
    // The formula text is dropped; get_formula_expr keeps returning "spy".
    bool set_formula(int row, int col, const char* formula) override
    {
        record.operation = "set_formula";
        (void)row;
        (void)col;
        (void)formula;
        return record.answer;
    }
    bool set_formula_num(int row, int col, double value) override
    {
        record.operation = "set_formula_num";
        (void)row;
        (void)col;
        (void)value;
        return record.answer;
    }
    bool set_formula_string(int row, int col, const char* text) override
    {
        record.operation = "set_formula_string";
        (void)row;
        (void)col;
        (void)text;
        return record.answer;
    }
    // Same pattern as set_boolean: the value goes to flags and the result is record.answer, so
    // both setters feed one vector in call order.
    bool set_formula_boolean(int row, int col, bool value) override
    {
        record.operation = "set_formula_boolean";
        (void)row;
        (void)col;
        record.flags.push_back(value);
        return record.answer;
    }
    bool set_formula_datetime(int row, int col, double serial) override
    {
        record.operation = "set_formula_datetime";
        (void)row;
        (void)col;
        (void)serial;
        return record.answer;
    }
    bool set_formula_error(int row, int col, ErrorCodeEnum code) override
    {
        record.operation = "set_formula_error";
        (void)row;
        (void)col;
        (void)code;
        return record.answer;
    }
    // No result, so shell_calls returns 0 and only the operation name "clear_contents" shows the
    // call.
    void clear_contents(int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "clear_contents";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
    }
    // The style pointer is not dereferenced, so the null that shell_calls passes is harmless here.
    void set_cell_style(int row, int col, xq::iStyle* style) override
    {
        record.operation = "set_cell_style";
        (void)row;
        (void)col;
        (void)style;
    }
    // cell_style and get_style both give null; they are told apart by the names "cell_style" and
    // "get_style".
    xq::iStyle* cell_style(int row, int col) const override
    {
        record.operation = "cell_style";
        (void)row;
        (void)col;
        return nullptr;
    }
    xq::iStyle* get_style(int row, int col) const override
    {
        record.operation = "get_style";
        (void)row;
        (void)col;
        return nullptr;
    }
    void set_range_style(int first_row, int first_col, int last_row, int last_col, xq::iStyle* style) override
    {
        record.operation = "set_range_style";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        (void)style;
    }
    bool is_default_row_height(int first, int last) const override
    {
        record.operation = "is_default_row_height";
        (void)first;
        (void)last;
        return record.answer;
    }
    // The height out-parameter is not written, so the double shell_calls points it at keeps
    // whatever an earlier call left; the result is record.answer.
    bool get_custom_row_height(int first, int last, double* height, RowHeightUnitEnum unit) const override
    {
        record.operation = "get_custom_row_height";
        (void)first;
        (void)last;
        (void)height;
        (void)unit;
        return record.answer;
    }
    void set_custom_row_height(int first, int last, double height, RowHeightUnitEnum unit) override
    {
        record.operation = "set_custom_row_height";
        (void)first;
        (void)last;
        (void)height;
        (void)unit;
    }
    bool is_default_col_width(int first, int last) const override
    {
        record.operation = "is_default_col_width";
        (void)first;
        (void)last;
        return record.answer;
    }
    // Like get_custom_row_height, the width pointer is never written and the bool comes from
    // record.answer.
    bool get_custom_col_width(int first, int last, double* width, ColWidthUnitEnum unit) const override
    {
        record.operation = "get_custom_col_width";
        (void)first;
        (void)last;
        (void)width;
        (void)unit;
        return record.answer;
    }
    void set_custom_col_width(int first, int last, double width, ColWidthUnitEnum unit) override
    {
        record.operation = "set_custom_col_width";
        (void)first;
        (void)last;
        (void)width;
        (void)unit;
    }
    // Null for any row; remove_row_style and set_row_style store nothing, so this never changes.
    xq::iStyle* row_style(int row) const override
    {
        record.operation = "row_style";
        (void)row;
        return nullptr;
    }
    void remove_row_style(int row) override
    {
        record.operation = "remove_row_style";
        (void)row;
    }
    void set_row_style(int first, int last, xq::iStyle* style) override
    {
        record.operation = "set_row_style";
        (void)first;
        (void)last;
        (void)style;
    }
    xq::iStyle* col_style(int col) const override
    {
        record.operation = "col_style";
        (void)col;
        return nullptr;
    }
    void remove_col_style(int col) override
    {
        record.operation = "remove_col_style";
        (void)col;
    }
    void set_col_style(int first, int last, xq::iStyle* style) override
    {
        record.operation = "set_col_style";
        (void)first;
        (void)last;
        (void)style;
    }
    // Answers record.answer, not the flag last passed to set_row_hidden.
    bool row_hidden(int row) const override
    {
        record.operation = "row_hidden";
        (void)row;
        return record.answer;
    }
    // One flag is appended per call, not per row: hiding rows 1 to 5 in one call adds a single
    // entry.
    void set_row_hidden(int first, int last, bool hidden) override
    {
        record.operation = "set_row_hidden";
        (void)first;
        (void)last;
        record.flags.push_back(hidden);
    }
    bool col_hidden(int col) const override
    {
        record.operation = "col_hidden";
        (void)col;
        return record.answer;
    }
    void set_col_hidden(int first, int last, bool hidden) override
    {
        record.operation = "set_col_hidden";
        (void)first;
        (void)last;
        record.flags.push_back(hidden);
    }
    // The four insert and delete methods all answer record.answer and store no counts, so extents
    // stay at 1.
    bool insert_row(int row, int count) override
    {
        record.operation = "insert_row";
        (void)row;
        (void)count;
        return record.answer;
    }
    bool delete_row(int first, int last) override
    {
        record.operation = "delete_row";
        (void)first;
        (void)last;
        return record.answer;
    }
    bool insert_col(int col, int count) override
    {
        record.operation = "insert_col";
        (void)col;
        (void)count;
        return record.answer;
    }
    bool delete_col(int first, int last) override
    {
        record.operation = "delete_col";
        (void)first;
        (void)last;
        return record.answer;
    }
    // The four shift methods drop all four numbers and answer record.answer; their names alone
    // tell them apart.
    bool shift_range_down(int first_col, int last_col, int row, int count) override
    {
        record.operation = "shift_range_down";
        (void)first_col;
        (void)last_col;
        (void)row;
        (void)count;
        return record.answer;
    }
    bool shift_range_up(int first_col, int last_col, int row, int count) override
    {
        record.operation = "shift_range_up";
        (void)first_col;
        (void)last_col;
        (void)row;
        (void)count;
        return record.answer;
    }
    bool shift_range_right(int first_row, int last_row, int col, int count) override
    {
        record.operation = "shift_range_right";
        (void)first_row;
        (void)last_row;
        (void)col;
        (void)count;
        return record.answer;
    }
    bool shift_range_left(int first_row, int last_row, int col, int count) override
    {
        record.operation = "shift_range_left";
        (void)first_row;
        (void)last_row;
        (void)col;
        (void)count;
        return record.answer;
    }
    // The file name is dropped; no image count changes.
    void set_bg_picture(const char* file) override
    {
        record.operation = "set_bg_picture";
        (void)file;
    }
    // The four image adders give 1 whatever their arguments, and image_num also gives 1, however
    // many are added.
    int add_cell_image(const char* file, int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "add_cell_image";
        (void)file;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return 1;
    }
    int add_image_with_two_cells(const char* file, int first_row, int first_col, int last_row, int last_col, int first_x_offset, int first_y_offset, int last_x_offset, int last_y_offset) override
    {
        record.operation = "add_image_with_two_cells";
        (void)file;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        (void)first_x_offset;
        (void)first_y_offset;
        (void)last_x_offset;
        (void)last_y_offset;
        return 1;
    }
    int add_image_with_one_cell(const char* file, int row, int col, int width, int height, double scale, int x_offset, int y_offset) override
    {
        record.operation = "add_image_with_one_cell";
        (void)file;
        (void)row;
        (void)col;
        (void)width;
        (void)height;
        (void)scale;
        (void)x_offset;
        (void)y_offset;
        return 1;
    }
    int add_absolute_image(const char* file, int x, int y, int width, int height, double scale) override
    {
        record.operation = "add_absolute_image";
        (void)file;
        (void)x;
        (void)y;
        (void)width;
        (void)height;
        (void)scale;
        return 1;
    }
    int image_num() const override
    {
        record.operation = "image_num";
        return 1;
    }
    int get_image_id(int index) const override
    {
        record.operation = "get_image_id";
        (void)index;
        return 1;
    }
    int image_anchor_type(int id) const override
    {
        record.operation = "image_anchor_type";
        (void)id;
        return 1;
    }
    // Neither row nor col is written, so the ints shell_calls passes keep their earlier value;
    // only the bool from record.answer carries information.
    bool get_anchored_cell(int id, int* row, int* col) const override
    {
        record.operation = "get_anchored_cell";
        (void)id;
        (void)row;
        (void)col;
        return record.answer;
    }
    bool get_absolute_coord(int id, int* x, int* y) const override
    {
        record.operation = "get_absolute_coord";
        (void)id;
        (void)x;
        (void)y;
        return record.answer;
    }
    // The id is dropped; image_num still reports 1 afterwards.
    void delete_image(int id) override
    {
        record.operation = "delete_image";
        (void)id;
    }
    void remove_image(int row, int col) override
    {
        record.operation = "remove_image";
        (void)row;
        (void)col;
    }
    void remove_absolute_image(int x, int y) override
    {
        record.operation = "remove_absolute_image";
        (void)x;
        (void)y;
    }
    // Like get_anchored_cell, the out-pointers stay unwritten and the result is record.answer.
    bool first_data_cell(int* row, int* col) const override
    {
        record.operation = "first_data_cell";
        (void)row;
        (void)col;
        return record.answer;
    }
    bool last_data_cell(int* row, int* col) const override
    {
        record.operation = "last_data_cell";
        (void)row;
        (void)col;
        return record.answer;
    }
    int merged_num() const override
    {
        record.operation = "merged_num";
        return 1;
    }
    // None of the four out-pointers is written; with merged_num at 1, a test sees one range whose
    // corners it cannot read.
    bool merged_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const override
    {
        record.operation = "merged_range";
        (void)index;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.answer;
    }
    // merge and unmerge both answer record.answer and keep no ranges.
    bool merge(int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "merge";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.answer;
    }
    bool unmerge(int row, int col) override
    {
        record.operation = "unmerge";
        (void)row;
        (void)col;
        return record.answer;
    }
    // Fixed at 1, so a table count check passes whatever add_tabledef or delete_tabledef did.
    int tabledef_count() const override
    {
        record.operation = "tabledef_count";
        return 1;
    }
    const char* get_tabledef_name(int index) const override
    {
        record.operation = "get_tabledef_name";
        (void)index;
        return "spy";
    }
    // Returns record.table, so the result is whatever the test placed there, null by default; the
    // new name is dropped.
    xq::iTabledef* set_tabledef_name(int index, const char* name) override
    {
        record.operation = "set_tabledef_name";
        (void)index;
        (void)name;
        return record.table;
    }
    xq::iTabledef* get_tabledef(int index) const override
    {
        record.operation = "get_tabledef";
        (void)index;
        return record.table;
    }
    xq::iTabledef* get_tabledef_by_name(const char* name) const override
    {
        record.operation = "get_tabledef_by_name";
        (void)name;
        return record.table;
    }
    // The name and range are dropped and the result is record.table, so a test sets table to a
    // spy_td to see a non-null result.
    xq::iTabledef* add_tabledef(const char* name, int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "add_tabledef";
        (void)name;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.table;
    }
    // Answers record.answer; record.table is left as it was, so get_tabledef still returns it.
    bool delete_tabledef(const char* name) override
    {
        record.operation = "delete_tabledef";
        (void)name;
        return record.answer;
    }
    // The collapsed flag is appended; ungroup_rows takes no bool and so adds nothing.
    void group_rows(int first, int last, bool collapsed) override
    {
        record.operation = "group_rows";
        (void)first;
        (void)last;
        record.flags.push_back(collapsed);
    }
    void ungroup_rows(int first, int last) override
    {
        record.operation = "ungroup_rows";
        (void)first;
        (void)last;
    }
    void group_cols(int first, int last, bool collapsed) override
    {
        record.operation = "group_cols";
        (void)first;
        (void)last;
        record.flags.push_back(collapsed);
    }
    void ungroup_cols(int first, int last) override
    {
        record.operation = "ungroup_cols";
        (void)first;
        (void)last;
    }
    // Writes the collapsed flag by the out_flag rule described for get_defined_mame, then gives
    // level 1; with out_flag at -1 a null pointer is never touched.
    int row_outline_level(int row, bool* collapsed) const override
    {
        record.operation = "row_outline_level";
        (void)row;
        if (record.out_flag >= 0)
            *collapsed = record.out_flag != 0;
        return 1;
    }
    // Same out_flag rule and level 1 as row_outline_level, for columns.
    int col_outline_level(int col, bool* collapsed) const override
    {
        record.operation = "col_outline_level";
        (void)col;
        if (record.out_flag >= 0)
            *collapsed = record.out_flag != 0;
        return 1;
    }
    // Both maximum levels give 1, so they agree with the per-row and per-column level.
    int max_row_outline_level() const override
    {
        record.operation = "max_row_outline_level";
        return 1;
    }
    int max_col_outline_level() const override
    {
        record.operation = "max_col_outline_level";
        return 1;
    }
    // Outline deletions store nothing; levels still give 1 afterwards.
    void delete_row_outline() override
    {
        record.operation = "delete_row_outline";
    }
    void delete_col_outline() override
    {
        record.operation = "delete_col_outline";
    }
    // Both summary getters answer record.answer, not the flag last passed to their setters.
    bool group_summary_below() const override
    {
        record.operation = "group_summary_below";
        return record.answer;
    }
    // Appends its argument, as set_group_summary_right does.
    void set_group_summary_below(bool below) override
    {
        record.operation = "set_group_summary_below";
        record.flags.push_back(below);
    }
    bool group_summary_right() const override
    {
        record.operation = "group_summary_right";
        return record.answer;
    }
    void set_group_summary_right(bool right) override
    {
        record.operation = "set_group_summary_right";
        record.flags.push_back(right);
    }
    // The location and range are dropped and the result is record.answer; hyperlink_num stays at
    // 1.
    bool add_hyperlink(const char* location, int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "add_hyperlink";
        (void)location;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.answer;
    }
    int hyperlink_num() const override
    {
        record.operation = "hyperlink_num";
        return 1;
    }
    int hyperlink_index(int row, int col) const override
    {
        record.operation = "hyperlink_index";
        (void)row;
        (void)col;
        return 1;
    }
    // The four out-pointers are not written; the result is the "spy" literal, which shell_calls
    // maps to 1.
    const char* hyperlink(int index, int* first_row, int* first_col, int* last_row, int* last_col) const override
    {
        record.operation = "hyperlink";
        (void)index;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return "spy";
    }
    bool delete_hyperlink(int index) override
    {
        record.operation = "delete_hyperlink";
        (void)index;
        return record.answer;
    }
    bool is_protected() const override
    {
        record.operation = "is_protected";
        return record.answer;
    }
    // The protected items and password are dropped; is_protected keeps answering record.answer.
    bool protect(SheetProtectEnum items, const char* password) override
    {
        record.operation = "protect";
        (void)items;
        (void)password;
        return record.answer;
    }
    void unprotect() override
    {
        record.operation = "unprotect";
    }
    // protect_range and set_editable_range drop their ranges and answer record.answer.
    bool protect_range(int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "protect_range";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.answer;
    }
    bool set_editable_range(int first_row, int first_col, int last_row, int last_col) override
    {
        record.operation = "set_editable_range";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return record.answer;
    }
    int editable_range_count() const override
    {
        record.operation = "editable_range_count";
        return 1;
    }
    // Same as hyperlink: no out-pointer is written and the text is "spy".
    const char* get_editable_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const override
    {
        record.operation = "get_editable_range";
        (void)index;
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
        return "spy";
    }
    bool delete_editable_range(int index) override
    {
        record.operation = "delete_editable_range";
        (void)index;
        return record.answer;
    }
    // Gives 1, whatever set_zoom received.
    int zoom() const override
    {
        record.operation = "zoom";
        return 1;
    }
    void set_zoom(int zoom) override
    {
        record.operation = "set_zoom";
        (void)zoom;
    }
    bool right_to_left() const override
    {
        record.operation = "right_to_left";
        return record.answer;
    }
    // Appends its argument; right_to_left keeps answering record.answer.
    void set_right_to_left(bool on) override
    {
        record.operation = "set_right_to_left";
        record.flags.push_back(on);
    }
    // A void getter that writes neither pointer, so through shell_calls it gives 0 and the ints
    // keep their old value; active_cell and split_cell behave the same.
    void topleft_cell(int* row, int* col) const override
    {
        record.operation = "topleft_cell";
        (void)row;
        (void)col;
    }
    void set_topleft_cell(int row, int col) override
    {
        record.operation = "set_topleft_cell";
        (void)row;
        (void)col;
    }
    void active_cell(int* row, int* col) const override
    {
        record.operation = "active_cell";
        (void)row;
        (void)col;
    }
    void set_active_cell(int row, int col) override
    {
        record.operation = "set_active_cell";
        (void)row;
        (void)col;
    }
    void split_cell(int* row, int* col) const override
    {
        record.operation = "split_cell";
        (void)row;
        (void)col;
    }
    void set_split_cell(int row, int col) override
    {
        record.operation = "set_split_cell";
        (void)row;
        (void)col;
    }
    // Answers record.answer rather than the last value given to set_display_gridlines.
    bool display_gridlines() const override
    {
        record.operation = "display_gridlines";
        return record.answer;
    }
    void set_display_gridlines(bool on) override
    {
        record.operation = "set_display_gridlines";
        record.flags.push_back(on);
    }
    // Counts of both break kinds give 1, as do row_break and col_break for any index.
    int row_break_count() const override
    {
        record.operation = "row_break_count";
        return 1;
    }
    int row_break(int index) const override
    {
        record.operation = "row_break";
        (void)index;
        return 1;
    }
    // One of the few methods that both appends its bool and returns record.answer, so a test
    // checks the flag and the result from one call.
    bool set_row_break(int row, bool on) override
    {
        record.operation = "set_row_break";
        (void)row;
        record.flags.push_back(on);
        return record.answer;
    }
    int col_break_count() const override
    {
        record.operation = "col_break_count";
        return 1;
    }
    int col_break(int index) const override
    {
        record.operation = "col_break";
        (void)index;
        return 1;
    }
    // Same as set_row_break for columns: appends on, answers record.answer.
    bool set_col_break(int col, bool on) override
    {
        record.operation = "set_col_break";
        (void)col;
        record.flags.push_back(on);
        return record.answer;
    }
    // The four print and centring getters answer record.answer; their setters each append their
    // bool.
    bool print_gridlines() const override
    {
        record.operation = "print_gridlines";
        return record.answer;
    }
    void set_print_gridlines(bool on) override
    {
        record.operation = "set_print_gridlines";
        record.flags.push_back(on);
    }
    bool print_headings() const override
    {
        record.operation = "print_headings";
        return record.answer;
    }
    void set_print_headings(bool on) override
    {
        record.operation = "set_print_headings";
        record.flags.push_back(on);
    }
    bool h_centered_printing() const override
    {
        record.operation = "h_centered_printing";
        return record.answer;
    }
    void set_h_centered_printing(bool on) override
    {
        record.operation = "set_h_centered_printing";
        record.flags.push_back(on);
    }
    bool v_centered_printing() const override
    {
        record.operation = "v_centered_printing";
        return record.answer;
    }
    void set_v_centered_printing(bool on) override
    {
        record.operation = "set_v_centered_printing";
        record.flags.push_back(on);
    }
    // Each margin getter gives 1.0, which shell_calls truncates to the long 1; each margin setter
    // drops its value.
    double left_margin() const override
    {
        record.operation = "left_margin";
        return 1;
    }
    void set_left_margin(double margin) override
    {
        record.operation = "set_left_margin";
        (void)margin;
    }
    double right_margin() const override
    {
        record.operation = "right_margin";
        return 1;
    }
    void set_right_margin(double margin) override
    {
        record.operation = "set_right_margin";
        (void)margin;
    }
    double top_margin() const override
    {
        record.operation = "top_margin";
        return 1;
    }
    void set_top_margin(double margin) override
    {
        record.operation = "set_top_margin";
        (void)margin;
    }
    double bottom_margin() const override
    {
        record.operation = "bottom_margin";
        return 1;
    }
    void set_bottom_margin(double margin) override
    {
        record.operation = "set_bottom_margin";
        (void)margin;
    }
    double header_margin() const override
    {
        record.operation = "header_margin";
        return 1;
    }
    void set_header_margin(double margin) override
    {
        record.operation = "set_header_margin";
        (void)margin;
    }
    double footer_margin() const override
    {
        record.operation = "footer_margin";
        return 1;
    }
    void set_footer_margin(double margin) override
    {
        record.operation = "set_footer_margin";
        (void)margin;
    }
    int paper() const override
    {
        record.operation = "paper";
        return 1;
    }
    // Only paper setting with a bool result, from record.answer; paper still gives 1.
    bool set_paper(int paper) override
    {
        record.operation = "set_paper";
        (void)paper;
        return record.answer;
    }
    int print_scale() const override
    {
        record.operation = "print_scale";
        return 1;
    }
    void set_print_scale(int scale) override
    {
        record.operation = "set_print_scale";
        (void)scale;
    }
    // The enumerator of value 1, made by cast, as with print_errors.
    PageOrientEnum page_orientation() const override
    {
        record.operation = "page_orientation";
        return static_cast<PageOrientEnum>(1);
    }
    void set_page_orientation(PageOrientEnum orientation) override
    {
        record.operation = "set_page_orientation";
        (void)orientation;
    }
    PrintErrorEnum print_errors() const override
    {
        record.operation = "print_errors";
        return static_cast<PrintErrorEnum>(1);
    }
    void set_print_errors(PrintErrorEnum way) override
    {
        record.operation = "set_print_errors";
        (void)way;
    }
    int fit_page_height() const override
    {
        record.operation = "fit_page_height";
        return 1;
    }
    void set_fit_page_height(int pages) override
    {
        record.operation = "set_fit_page_height";
        (void)pages;
    }
    int fit_page_width() const override
    {
        record.operation = "fit_page_width";
        return 1;
    }
    void set_fit_page_width(int pages) override
    {
        record.operation = "set_fit_page_width";
        (void)pages;
    }
    // Both page text getters give the "spy" literal; their setters drop the text.
    const char* page_header() const override
    {
        record.operation = "page_header";
        return "spy";
    }
    void set_page_header(const char* text) override
    {
        record.operation = "set_page_header";
        (void)text;
    }
    const char* page_footer() const override
    {
        record.operation = "page_footer";
        return "spy";
    }
    void set_page_footer(const char* text) override
    {
        record.operation = "set_page_footer";
        (void)text;
    }
    spy_record& record;
    // Ties the worksheet spy to the worksheet kind for the spy's lifetime.
    xq::api::handle_registration registration{this, xq::api::handle_kind::worksheet};
};

// Style fake: font, fill, border and alignment getters give 1, "spy", record.answer or the
// enumerator of value 1, bool setters append to flags, and the unapply methods and release only
// record their names.
struct spy_style : xq::iStyle {
    explicit spy_style(spy_record& r) : record(r) {}
    // Returns the int 1 rather than record.answer, so its result cannot be made to fail through
    // the record.
    int set_numfmt_code(const char* code) override
    {
        record.operation = "set_numfmt_code";
        (void)code;
        return 1;
    }
    const char* numfmt_code() const override
    {
        record.operation = "numfmt_code";
        return "spy";
    }
    int numfmt_id() const override
    {
        record.operation = "numfmt_id";
        return 1;
    }
    // Unlike set_numfmt_code, its result comes from record.answer.
    bool set_numfmt_id(int id) override
    {
        record.operation = "set_numfmt_id";
        (void)id;
        return record.answer;
    }
    // Name and size are dropped; font_name still gives "spy" and font_size 1.
    void set_font(const char* name, int size) override
    {
        record.operation = "set_font";
        (void)name;
        (void)size;
    }
    const char* font_name() const override
    {
        record.operation = "font_name";
        return "spy";
    }
    int font_size() const override
    {
        record.operation = "font_size";
        return 1;
    }
    void set_font_size(int size) override
    {
        record.operation = "set_font_size";
        (void)size;
    }
    bool italic() const override
    {
        record.operation = "italic";
        return record.answer;
    }
    // Appends its bool; italic still answers record.answer.
    void set_italic(bool on) override
    {
        record.operation = "set_italic";
        record.flags.push_back(on);
    }
    bool strikeout() const override
    {
        record.operation = "strikeout";
        return record.answer;
    }
    void set_strikeout(bool on) override
    {
        record.operation = "set_strikeout";
        record.flags.push_back(on);
    }
    // Gives 1 as an unsigned long, which shell_calls casts to long unchanged.
    unsigned long font_color() const override
    {
        record.operation = "font_color";
        return 1;
    }
    void set_font_color(unsigned long color) override
    {
        record.operation = "set_font_color";
        (void)color;
    }
    bool bold() const override
    {
        record.operation = "bold";
        return record.answer;
    }
    void set_bold(bool on) override
    {
        record.operation = "set_bold";
        record.flags.push_back(on);
    }
    VertAlignRunEnum font_vert_align() const override
    {
        record.operation = "font_vert_align";
        return static_cast<VertAlignRunEnum>(1);
    }
    void set_font_vert_align(VertAlignRunEnum align) override
    {
        record.operation = "set_font_vert_align";
        (void)align;
    }
    UnderlineEnum underlined() const override
    {
        record.operation = "underlined";
        return static_cast<UnderlineEnum>(1);
    }
    void set_underline(UnderlineEnum underline) override
    {
        record.operation = "set_underline";
        (void)underline;
    }
    // Enumerator of value 1 for any border index; set_border answers record.answer.
    BorderStyleEnum border(BorderIndexEnum index) const override
    {
        record.operation = "border";
        (void)index;
        return static_cast<BorderStyleEnum>(1);
    }
    bool set_border(BorderIndexEnum index, BorderStyleEnum line) override
    {
        record.operation = "set_border";
        (void)index;
        (void)line;
        return record.answer;
    }
    unsigned long border_color(BorderIndexEnum index) const override
    {
        record.operation = "border_color";
        (void)index;
        return 1;
    }
    // The index and colour are dropped; border_color still gives 1.
    bool set_border_color(BorderIndexEnum index, unsigned long color) override
    {
        record.operation = "set_border_color";
        (void)index;
        (void)color;
        return record.answer;
    }
    PatternTypeEnum fill_pattern() const override
    {
        record.operation = "fill_pattern";
        return static_cast<PatternTypeEnum>(1);
    }
    void set_fill_pattern(PatternTypeEnum pattern) override
    {
        record.operation = "set_fill_pattern";
        (void)pattern;
    }
    unsigned long pattern_fg_color() const override
    {
        record.operation = "pattern_fg_color";
        return 1;
    }
    void set_pattern_fg_color(unsigned long color) override
    {
        record.operation = "set_pattern_fg_color";
        (void)color;
    }
    unsigned long pattern_bg_color() const override
    {
        record.operation = "pattern_bg_color";
        return 1;
    }
    void set_pattern_bg_color(unsigned long color) override
    {
        record.operation = "set_pattern_bg_color";
        (void)color;
    }
    // Both alignment getters give the enumerator of value 1, built by cast.
    HAlignEnum align_h() const override
    {
        record.operation = "align_h";
        return static_cast<HAlignEnum>(1);
    }
    void set_align_h(HAlignEnum align) override
    {
        record.operation = "set_align_h";
        (void)align;
    }
    VAlignEnum align_v() const override
    {
        record.operation = "align_v";
        return static_cast<VAlignEnum>(1);
    }
    void set_align_v(VAlignEnum align) override
    {
        record.operation = "set_align_v";
        (void)align;
    }
    bool wrap() const override
    {
        record.operation = "wrap";
        return record.answer;
    }
    void set_wrap(bool on) override
    {
        record.operation = "set_wrap";
        record.flags.push_back(on);
    }
    // rotation and indent give 1 whatever their setters received.
    int rotation() const override
    {
        record.operation = "rotation";
        return 1;
    }
    void set_rotation(int degrees) override
    {
        record.operation = "set_rotation";
        (void)degrees;
    }
    int indent() const override
    {
        record.operation = "indent";
        return 1;
    }
    void set_indent(int level) override
    {
        record.operation = "set_indent";
        (void)level;
    }
    bool shrink_to_fit() const override
    {
        record.operation = "shrink_to_fit";
        return record.answer;
    }
    void set_shrink_to_fit(bool on) override
    {
        record.operation = "set_shrink_to_fit";
        record.flags.push_back(on);
    }
    bool locked() const override
    {
        record.operation = "locked";
        return record.answer;
    }
    // set_locked and set_hidden both append to flags, so their entries interleave in call order.
    void set_locked(bool on) override
    {
        record.operation = "set_locked";
        record.flags.push_back(on);
    }
    bool hidden() const override
    {
        record.operation = "hidden";
        return record.answer;
    }
    void set_hidden(bool on) override
    {
        record.operation = "set_hidden";
        record.flags.push_back(on);
    }
    void unapply_numfmt() override
    {
        record.operation = "unapply_numfmt";
    }
    void unapply_font() override
    {
        record.operation = "unapply_font";
    }
    void unapply_fill() override
    {
        record.operation = "unapply_fill";
    }
    void unapply_border() override
    {
        record.operation = "unapply_border";
    }
    void unapply_alignment() override
    {
        record.operation = "unapply_alignment";
    }
    void unapply_protection() override
    {
        record.operation = "unapply_protection";
    }
    void unapply_all() override
    {
        record.operation = "unapply_all";
    }
    // Writes "release", the same name as the release of spy_doc and spy_rt, so a shared record
    // does not say which handle was released.
    void release() override
    {
        record.operation = "release";
    }
    spy_record& record;
    // Ties the style spy to the style kind for the spy's lifetime.
    xq::api::handle_registration registration{this, xq::api::handle_kind::style};
};

// Richtext fake: one segment reported, "spy" for both texts, mutations stored nowhere, and release
// only recorded.
struct spy_rt : xq::iRichtext {
    explicit spy_rt(spy_record& r) : record(r) {}
    int segments_num() const override
    {
        record.operation = "segments_num";
        return 1;
    }
    const char* plain_text() const override
    {
        record.operation = "plain_text";
        return "spy";
    }
    // The style out-pointer is not written, so the style pointer shell_calls passes keeps whatever
    // it held, null at first.
    const char* text(int index, xq::iStyle** style) const override
    {
        record.operation = "text";
        (void)index;
        (void)style;
        return "spy";
    }
    // Text and style are dropped, so segments_num still gives 1 after any number of appends.
    void append(const char* text, xq::iStyle* style) override
    {
        record.operation = "append";
        (void)text;
        (void)style;
    }
    void insert(int index, const char* text, xq::iStyle* style) override
    {
        record.operation = "insert";
        (void)index;
        (void)text;
        (void)style;
    }
    // The index is dropped; no segment is removed.
    void remove(int index) override
    {
        record.operation = "remove";
        (void)index;
    }
    void modify(int index, const char* text, xq::iStyle* style) override
    {
        record.operation = "modify";
        (void)index;
        (void)text;
        (void)style;
    }
    void release() override
    {
        record.operation = "release";
    }
    spy_record& record;
    xq::api::handle_registration registration{this, xq::api::handle_kind::richtext};
};

// Table fake: text getters give "spy", range writes nothing, totals_row_func gives the enumerator
// of value 1, and the two bool setters append to flags.
struct spy_td : xq::iTabledef {
    explicit spy_td(spy_record& r) : record(r) {}
    // Writes "name", shared with spy_ws::name; a test telling them apart relies on which handle it
    // called.
    const char* name() const override
    {
        record.operation = "name";
        return "spy";
    }
    // None of the four pointers is written; shell_calls returns 0 for this void call.
    void range(int* first_row, int* first_col, int* last_row, int* last_col) const override
    {
        record.operation = "range";
        (void)first_row;
        (void)first_col;
        (void)last_row;
        (void)last_col;
    }
    const char* display_name() const override
    {
        record.operation = "display_name";
        return "spy";
    }
    void set_display_name(const char* name) override
    {
        record.operation = "set_display_name";
        (void)name;
    }
    const char* comment() const override
    {
        record.operation = "comment";
        return "spy";
    }
    void set_comment(const char* comment) override
    {
        record.operation = "set_comment";
        (void)comment;
    }
    const char* col_name(int index) const override
    {
        record.operation = "col_name";
        (void)index;
        return "spy";
    }
    // set_col_name and insert_col answer record.answer and drop their arguments.
    bool set_col_name(int index, const char* name) override
    {
        record.operation = "set_col_name";
        (void)index;
        (void)name;
        return record.answer;
    }
    bool insert_col(int index, const char* name) override
    {
        record.operation = "insert_col";
        (void)index;
        (void)name;
        return record.answer;
    }
    // Records "delete_col_by_index"; delete_col writes "delete_col", the same name
    // spy_ws::delete_col writes.
    void delete_col_by_index(int index) override
    {
        record.operation = "delete_col_by_index";
        (void)index;
    }
    void delete_col(const char* name) override
    {
        record.operation = "delete_col";
        (void)name;
    }
    void set_totals_row_label(const char* label) override
    {
        record.operation = "set_totals_row_label";
        (void)label;
    }
    // Appends its bool; no total state is kept.
    void set_display_total(bool on) override
    {
        record.operation = "set_display_total";
        record.flags.push_back(on);
    }
    // Enumerator of value 1 for any column index.
    TotalsFuncEnum totals_row_func(int index) const override
    {
        record.operation = "totals_row_func";
        (void)index;
        return static_cast<TotalsFuncEnum>(1);
    }
    void set_totals_row_func(int index, TotalsFuncEnum func) override
    {
        record.operation = "set_totals_row_func";
        (void)index;
        (void)func;
    }
    const char* style_name() const override
    {
        record.operation = "style_name";
        return "spy";
    }
    void set_style_name(const char* name) override
    {
        record.operation = "set_style_name";
        (void)name;
    }
    void set_preset_style(int number) override
    {
        record.operation = "set_preset_style";
        (void)number;
    }
    bool row_strips() const override
    {
        record.operation = "row_strips";
        return record.answer;
    }
    // Appends its argument; row_strips keeps answering record.answer.
    void set_row_strips(bool on) override
    {
        record.operation = "set_row_strips";
        record.flags.push_back(on);
    }
    spy_record& record;
    // Ties the table spy to the tabledef kind for the spy's lifetime.
    xq::api::handle_registration registration{this, xq::api::handle_kind::tabledef};
};

// The first argument of every call.
struct shell_handles {
    // Each handle field starts null, so a call whose handle the test left unset receives null.
    xq_document* doc = nullptr;
    xq_csv_policy* csv = nullptr;
    xq_workbook* wb = nullptr;
    xq_worksheet* ws = nullptr;
    xq_style* style = nullptr;
    xq_richtext* rt = nullptr;
    xq_tabledef* td = nullptr;
    // Passed as the flag out-parameter of wb_get_defined_name and the two outline-level calls;
    // null unless a test points it at an int.
    int* out_flag = nullptr;
};

// Each C function called with every flag argument set to `flag` and plain values elsewhere;
// the answer is the result as a number (a pointer result as 1 or 0).
using shell_call = std::function<long(const shell_handles&, int flag)>;

// Builds the table once, on first call, and returns a reference to the same map each time;
// std::map keeps the names sorted, so iteration goes alphabetically, not in the order written
// below.
inline const std::map<std::string, shell_call>& shell_calls()
{
    // Shared by every int out-parameter; a call that passes it several times, such as
    // ws_merged_range with four, makes the arguments alias one int.
    static int out_int = 0;
    // Target for the height and width out-parameters of the custom row and column size calls.
    static double out_double = 0;
    // Target for the style out-parameter of rt_text; it starts null.
    static xq_style* out_style = nullptr;
    // The lambdas capture nothing; they reach the three statics above without capture because
    // those have static storage. Each takes flag; where the C function has a bool argument it
    // receives flag, elsewhere (void)flag only silences the unused warning. Strings are "a",
    // indexes and sizes 1, styles null, enums the value 1. Pointer results become 1 if non-null,
    // else 0; void calls return 0; numbers are cast to long, so a double 1.0 gives 1.
    static const std::map<std::string, shell_call> calls = {
        {"doc_get_workbook", [](const shell_handles& h, int flag) -> long { (void)flag; return doc_get_workbook(h.doc) != nullptr ? 1L : 0L; }},
        {"doc_save", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(doc_save(h.doc, "a")); }},
        {"doc_save_to_csv", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(doc_save_to_csv(h.doc, "a")); }},
        {"doc_release", [](const shell_handles& h, int flag) -> long { (void)flag; doc_release(h.doc); return 0L; }},
        {"get_delimiter", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(get_delimiter(h.csv)); }},
        {"set_delimiter", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(set_delimiter(h.csv, 'a')); }},
        {"get_quote", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(get_quote(h.csv)); }},
        {"set_quote", [](const shell_handles& h, int flag) -> long { (void)flag; set_quote(h.csv, 'a'); return 0L; }},
        {"set_no_quote", [](const shell_handles& h, int flag) -> long { (void)flag; set_no_quote(h.csv); return 0L; }},
        {"is_quote_enabled", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(is_quote_enabled(h.csv)); }},
        {"add_trim_char", [](const shell_handles& h, int flag) -> long { (void)flag; add_trim_char(h.csv, 'a'); return 0L; }},
        {"clear_trim_chars", [](const shell_handles& h, int flag) -> long { (void)flag; clear_trim_chars(h.csv); return 0L; }},
        {"ignore_column", [](const shell_handles& h, int flag) -> long { (void)flag; ignore_column(h.csv, 1); return 0L; }},
        {"decimal_symbol", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(decimal_symbol(h.csv)); }},
        {"set_decimal_symbol", [](const shell_handles& h, int flag) -> long { (void)flag; set_decimal_symbol(h.csv, 'a'); return 0L; }},
        {"thousand_separator", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(thousand_separator(h.csv)); }},
        {"set_thousand_separator", [](const shell_handles& h, int flag) -> long { (void)flag; set_thousand_separator(h.csv, 'a'); return 0L; }},
        {"group_size", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(group_size(h.csv)); }},
        {"set_group_size", [](const shell_handles& h, int flag) -> long { (void)flag; set_group_size(h.csv, 1); return 0L; }},
        {"currency_sign", [](const shell_handles& h, int flag) -> long { (void)flag; return currency_sign(h.csv) != nullptr ? 1L : 0L; }},
        {"set_currency_sign", [](const shell_handles& h, int flag) -> long { (void)flag; set_currency_sign(h.csv, "a"); return 0L; }},
        {"datetime_format", [](const shell_handles& h, int flag) -> long { (void)flag; return datetime_format(h.csv) != nullptr ? 1L : 0L; }},
        {"set_datetime_format", [](const shell_handles& h, int flag) -> long { (void)flag; set_datetime_format(h.csv, "a"); return 0L; }},
        {"wb_is_date1904", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_is_date1904(h.wb)); }},
        {"wb_set_date1904", [](const shell_handles& h, int flag) -> long { (void)flag; wb_set_date1904(h.wb, flag); return 0L; }},
        {"wb_is_a1_ref_mode", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_is_a1_ref_mode(h.wb)); }},
        {"wb_set_a1_ref_mode", [](const shell_handles& h, int flag) -> long { (void)flag; wb_set_a1_ref_mode(h.wb, flag); return 0L; }},
        {"wb_get_calc_mode", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_get_calc_mode(h.wb)); }},
        {"wb_set_calc_mode", [](const shell_handles& h, int flag) -> long { (void)flag; wb_set_calc_mode(h.wb, static_cast<CalcTypeEnum>(1)); return 0L; }},
        {"wb_add_worksheet", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_add_worksheet(h.wb, "a") != nullptr ? 1L : 0L; }},
        {"wb_insert_worksheet", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_insert_worksheet(h.wb, 1, "a") != nullptr ? 1L : 0L; }},
        {"wb_delete_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; wb_delete_sheet(h.wb, 1); return 0L; }},
        {"wb_sheet_count", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_sheet_count(h.wb)); }},
        {"wb_get_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_get_sheet(h.wb, 1) != nullptr ? 1L : 0L; }},
        {"wb_sheet_type", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_sheet_type(h.wb, 1)); }},
        {"wb_get_sheet_state", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_get_sheet_state(h.wb, 1)); }},
        {"wb_set_sheet_state", [](const shell_handles& h, int flag) -> long { (void)flag; wb_set_sheet_state(h.wb, 1, static_cast<SheetStateEnum>(1)); return 0L; }},
        {"wb_sheet_name", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_sheet_name(h.wb, 1) != nullptr ? 1L : 0L; }},
        {"wb_rename_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; wb_rename_sheet(h.wb, 1, "a"); return 0L; }},
        {"wb_get_active_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_get_active_sheet(h.wb)); }},
        {"wb_set_active_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_set_active_sheet(h.wb, 1)); }},
        {"wb_shift_sheet", [](const shell_handles& h, int flag) -> long { (void)flag; wb_shift_sheet(h.wb, 1, 1); return 0L; }},
        {"wb_set_defined_name", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_set_defined_name(h.wb, "a", "a", "a")); }},
        {"wb_defined_name_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_defined_name_num(h.wb)); }},
        {"wb_get_defined_name", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_get_defined_name(h.wb, 1, h.out_flag) != nullptr ? 1L : 0L; }},
        {"wb_get_local_name", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_get_local_name(h.wb, 1) != nullptr ? 1L : 0L; }},
        {"wb_get_defined_name_expr", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_get_defined_name_expr(h.wb, 1) != nullptr ? 1L : 0L; }},
        {"wb_delete_defined_name", [](const shell_handles& h, int flag) -> long { (void)flag; wb_delete_defined_name(h.wb, 1); return 0L; }},
        {"wb_get_named_style", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_get_named_style(h.wb, "a") != nullptr ? 1L : 0L; }},
        {"wb_add_custom_style", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_add_custom_style(h.wb, "a", nullptr) != nullptr ? 1L : 0L; }},
        {"wb_modify_named_style", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(wb_modify_named_style(h.wb, "a", nullptr)); }},
        {"wb_make_normal_style", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_make_normal_style(h.wb) != nullptr ? 1L : 0L; }},
        {"wb_make_richtext", [](const shell_handles& h, int flag) -> long { (void)flag; return wb_make_richtext(h.wb) != nullptr ? 1L : 0L; }},
        {"ws_min_row", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_min_row(h.ws)); }},
        {"ws_max_row", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_max_row(h.ws)); }},
        {"ws_min_col", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_min_col(h.ws)); }},
        {"ws_max_col", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_max_col(h.ws)); }},
        {"ws_name", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_name(h.ws) != nullptr ? 1L : 0L; }},
        {"ws_set_name", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_name(h.ws, "a")); }},
        {"ws_ws_type", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_ws_type(h.ws)); }},
        {"ws_get_ws_state", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_ws_state(h.ws)); }},
        {"ws_cell_type", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_cell_type(h.ws, 1, 1)); }},
        {"ws_contains_formula", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_contains_formula(h.ws, 1, 1)); }},
        {"ws_contains_richtext", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_contains_richtext(h.ws, 1, 1)); }},
        {"ws_get_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_num(h.ws, 1, 1)); }},
        {"ws_get_text", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_text(h.ws, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_get_boolean", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_boolean(h.ws, 1, 1)); }},
        {"ws_get_datetime", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_datetime(h.ws, 1, 1)); }},
        {"ws_get_richtext", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_richtext(h.ws, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_get_formula_expr", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_formula_expr(h.ws, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_get_error", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_error(h.ws, 1, 1)); }},
        {"ws_set_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_num(h.ws, 1, 1, 1.0)); }},
        {"ws_set_text", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_text(h.ws, 1, 1, "a")); }},
        {"ws_set_boolean", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_boolean(h.ws, 1, 1, flag)); }},
        {"ws_set_datetime", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_datetime(h.ws, 1, 1, 1.0)); }},
        {"ws_set_richtext", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_richtext(h.ws, 1, 1, nullptr)); }},
        {"ws_set_error", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_error(h.ws, 1, 1, static_cast<ErrorCodeEnum>(1))); }},
        {"ws_set_formula", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula(h.ws, 1, 1, "a")); }},
        {"ws_set_formula_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula_num(h.ws, 1, 1, 1.0)); }},
        {"ws_set_formula_string", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula_string(h.ws, 1, 1, "a")); }},
        {"ws_set_formula_boolean", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula_boolean(h.ws, 1, 1, flag)); }},
        {"ws_set_formula_datetime", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula_datetime(h.ws, 1, 1, 1.0)); }},
        {"ws_set_formula_error", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_formula_error(h.ws, 1, 1, static_cast<ErrorCodeEnum>(1))); }},
        {"ws_clear_contents", [](const shell_handles& h, int flag) -> long { (void)flag; ws_clear_contents(h.ws, 1, 1, 1, 1); return 0L; }},
        {"ws_set_cell_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_cell_style(h.ws, 1, 1, nullptr); return 0L; }},
        {"ws_cell_style", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_cell_style(h.ws, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_get_cell_style", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_cell_style(h.ws, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_set_range_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_range_style(h.ws, 1, 1, 1, 1, nullptr); return 0L; }},
        {"ws_is_default_row_height", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_is_default_row_height(h.ws, 1, 1)); }},
        {"ws_get_custom_row_height", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_custom_row_height(h.ws, 1, 1, &out_double, static_cast<RowHeightUnitEnum>(1))); }},
        {"ws_set_custom_row_height", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_custom_row_height(h.ws, 1, 1, 1.0, static_cast<RowHeightUnitEnum>(1)); return 0L; }},
        {"ws_is_default_col_width", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_is_default_col_width(h.ws, 1, 1)); }},
        {"ws_get_custom_col_width", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_custom_col_width(h.ws, 1, 1, &out_double, static_cast<ColWidthUnitEnum>(1))); }},
        {"ws_set_custom_col_width", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_custom_col_width(h.ws, 1, 1, 1.0, static_cast<ColWidthUnitEnum>(1)); return 0L; }},
        {"ws_row_style", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_row_style(h.ws, 1) != nullptr ? 1L : 0L; }},
        {"ws_remove_row_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_remove_row_style(h.ws, 1); return 0L; }},
        {"ws_set_row_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_row_style(h.ws, 1, 1, nullptr); return 0L; }},
        {"ws_col_style", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_col_style(h.ws, 1) != nullptr ? 1L : 0L; }},
        {"ws_remove_col_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_remove_col_style(h.ws, 1); return 0L; }},
        {"ws_set_col_style", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_col_style(h.ws, 1, 1, nullptr); return 0L; }},
        {"ws_row_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_row_hidden(h.ws, 1)); }},
        {"ws_set_row_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_row_hidden(h.ws, 1, 1, flag); return 0L; }},
        {"ws_col_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_col_hidden(h.ws, 1)); }},
        {"ws_set_col_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_col_hidden(h.ws, 1, 1, flag); return 0L; }},
        {"ws_insert_row", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_insert_row(h.ws, 1, 1)); }},
        {"ws_delete_row", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_delete_row(h.ws, 1, 1)); }},
        {"ws_insert_col", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_insert_col(h.ws, 1, 1)); }},
        {"ws_delete_col", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_delete_col(h.ws, 1, 1)); }},
        {"ws_shift_range_down", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_shift_range_down(h.ws, 1, 1, 1, 1)); }},
        {"ws_shift_range_up", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_shift_range_up(h.ws, 1, 1, 1, 1)); }},
        {"ws_shift_range_right", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_shift_range_right(h.ws, 1, 1, 1, 1)); }},
        {"ws_shift_range_left", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_shift_range_left(h.ws, 1, 1, 1, 1)); }},
        {"ws_set_bg_picture", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_bg_picture(h.ws, "a"); return 0L; }},
        {"ws_add_cell_image", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_add_cell_image(h.ws, "a", 1, 1, 1, 1)); }},
        {"ws_add_image_with_two_cells", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_add_image_with_two_cells(h.ws, "a", 1, 1, 1, 1, 1, 1, 1, 1)); }},
        {"ws_add_image_with_one_cell", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_add_image_with_one_cell(h.ws, "a", 1, 1, 1, 1, 1.0, 1, 1)); }},
        {"ws_add_absolute_image", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_add_absolute_image(h.ws, "a", 1, 1, 1, 1, 1.0)); }},
        {"ws_image_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_image_num(h.ws)); }},
        {"ws_get_image_id", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_image_id(h.ws, 1)); }},
        {"ws_image_anchor_type", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_image_anchor_type(h.ws, 1)); }},
        {"ws_get_anchored_cell", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_anchored_cell(h.ws, 1, &out_int, &out_int)); }},
        {"ws_get_absolute_coord", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_get_absolute_coord(h.ws, 1, &out_int, &out_int)); }},
        {"ws_delete_image", [](const shell_handles& h, int flag) -> long { (void)flag; ws_delete_image(h.ws, 1); return 0L; }},
        {"ws_remove_image", [](const shell_handles& h, int flag) -> long { (void)flag; ws_remove_image(h.ws, 1, 1); return 0L; }},
        {"ws_remove_absolute_image", [](const shell_handles& h, int flag) -> long { (void)flag; ws_remove_absolute_image(h.ws, 1, 1); return 0L; }},
        {"ws_first_data_cell", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_first_data_cell(h.ws, &out_int, &out_int)); }},
        {"ws_last_data_cell", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_last_data_cell(h.ws, &out_int, &out_int)); }},
        {"ws_merged_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_merged_num(h.ws)); }},
        {"ws_merged_range", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_merged_range(h.ws, 1, &out_int, &out_int, &out_int, &out_int)); }},
        {"ws_merge", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_merge(h.ws, 1, 1, 1, 1)); }},
        {"ws_unmerge", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_unmerge(h.ws, 1, 1)); }},
        {"ws_tabledef_count", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_tabledef_count(h.ws)); }},
        {"ws_get_tabledef_name", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_tabledef_name(h.ws, 1) != nullptr ? 1L : 0L; }},
        {"ws_set_tabledef_name", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_tabledef_name(h.ws, 1, "a")); }},
        {"ws_get_tabledef", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_tabledef(h.ws, 1) != nullptr ? 1L : 0L; }},
        {"ws_get_tabledef_by_name", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_tabledef_by_name(h.ws, "a") != nullptr ? 1L : 0L; }},
        {"ws_add_tabledef", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_add_tabledef(h.ws, "a", 1, 1, 1, 1) != nullptr ? 1L : 0L; }},
        {"ws_delete_tabledef", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_delete_tabledef(h.ws, "a")); }},
        {"ws_group_rows", [](const shell_handles& h, int flag) -> long { (void)flag; ws_group_rows(h.ws, 1, 1, flag); return 0L; }},
        {"ws_ungroup_rows", [](const shell_handles& h, int flag) -> long { (void)flag; ws_ungroup_rows(h.ws, 1, 1); return 0L; }},
        {"ws_group_cols", [](const shell_handles& h, int flag) -> long { (void)flag; ws_group_cols(h.ws, 1, 1, flag); return 0L; }},
        {"ws_ungroup_cols", [](const shell_handles& h, int flag) -> long { (void)flag; ws_ungroup_cols(h.ws, 1, 1); return 0L; }},
        {"ws_row_outline_level", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_row_outline_level(h.ws, 1, h.out_flag)); }},
        {"ws_col_outline_level", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_col_outline_level(h.ws, 1, h.out_flag)); }},
        {"ws_max_row_outline_level", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_max_row_outline_level(h.ws)); }},
        {"ws_max_col_outline_level", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_max_col_outline_level(h.ws)); }},
        {"ws_delete_row_outline", [](const shell_handles& h, int flag) -> long { (void)flag; ws_delete_row_outline(h.ws); return 0L; }},
        {"ws_delete_col_outline", [](const shell_handles& h, int flag) -> long { (void)flag; ws_delete_col_outline(h.ws); return 0L; }},
        {"ws_group_summary_below", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_group_summary_below(h.ws)); }},
        {"ws_set_group_summary_below", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_group_summary_below(h.ws, flag); return 0L; }},
        {"ws_group_summary_right", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_group_summary_right(h.ws)); }},
        {"ws_set_group_summary_right", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_group_summary_right(h.ws, flag); return 0L; }},
        {"ws_add_hyperlink", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_add_hyperlink(h.ws, "a", 1, 1, 1, 1)); }},
        {"ws_hyperlink_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_hyperlink_num(h.ws)); }},
        {"ws_hyperlink_index", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_hyperlink_index(h.ws, 1, 1)); }},
        {"ws_hyperlink", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_hyperlink(h.ws, 1, &out_int, &out_int, &out_int, &out_int) != nullptr ? 1L : 0L; }},
        {"ws_delete_hyperlink", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_delete_hyperlink(h.ws, 1)); }},
        {"ws_is_protected", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_is_protected(h.ws)); }},
        {"ws_protect", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_protect(h.ws, static_cast<SheetProtectEnum>(1), "a")); }},
        {"ws_unprotect", [](const shell_handles& h, int flag) -> long { (void)flag; ws_unprotect(h.ws); return 0L; }},
        {"ws_protect_range", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_protect_range(h.ws, 1, 1, 1, 1)); }},
        {"ws_set_editable_range", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_editable_range(h.ws, 1, 1, 1, 1)); }},
        {"ws_editable_range_count", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_editable_range_count(h.ws)); }},
        {"ws_get_editable_range", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_get_editable_range(h.ws, 1, &out_int, &out_int, &out_int, &out_int) != nullptr ? 1L : 0L; }},
        {"ws_delete_editable_range", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_delete_editable_range(h.ws, 1)); }},
        {"ws_zoom", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_zoom(h.ws)); }},
        {"ws_set_zoom", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_zoom(h.ws, 1); return 0L; }},
        {"ws_right_to_left", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_right_to_left(h.ws)); }},
        {"ws_set_right_to_left", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_right_to_left(h.ws, flag); return 0L; }},
        {"ws_topleft_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_topleft_cell(h.ws, &out_int, &out_int); return 0L; }},
        {"ws_set_topleft_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_topleft_cell(h.ws, 1, 1); return 0L; }},
        {"ws_active_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_active_cell(h.ws, &out_int, &out_int); return 0L; }},
        {"ws_set_active_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_active_cell(h.ws, 1, 1); return 0L; }},
        {"ws_split_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_split_cell(h.ws, &out_int, &out_int); return 0L; }},
        {"ws_set_split_cell", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_split_cell(h.ws, 1, 1); return 0L; }},
        {"ws_display_gridlines", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_display_gridlines(h.ws)); }},
        {"ws_set_display_gridlines", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_display_gridlines(h.ws, flag); return 0L; }},
        {"ws_row_break_count", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_row_break_count(h.ws)); }},
        {"ws_row_break", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_row_break(h.ws, 1)); }},
        {"ws_set_row_break", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_row_break(h.ws, 1, flag)); }},
        {"ws_col_break_count", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_col_break_count(h.ws)); }},
        {"ws_col_break", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_col_break(h.ws, 1)); }},
        {"ws_set_col_break", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_col_break(h.ws, 1, flag)); }},
        {"ws_print_gridlines", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_print_gridlines(h.ws)); }},
        {"ws_set_print_gridlines", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_print_gridlines(h.ws, flag); return 0L; }},
        {"ws_print_headings", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_print_headings(h.ws)); }},
        {"ws_set_print_headings", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_print_headings(h.ws, flag); return 0L; }},
        {"ws_h_centered_printing", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_h_centered_printing(h.ws)); }},
        {"ws_set_h_centered_printing", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_h_centered_printing(h.ws, flag); return 0L; }},
        {"ws_v_centered_printing", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_v_centered_printing(h.ws)); }},
        {"ws_set_v_centered_printing", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_v_centered_printing(h.ws, flag); return 0L; }},
        {"ws_left_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_left_margin(h.ws)); }},
        {"ws_set_left_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_left_margin(h.ws, 1.0); return 0L; }},
        {"ws_right_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_right_margin(h.ws)); }},
        {"ws_set_right_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_right_margin(h.ws, 1.0); return 0L; }},
        {"ws_top_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_top_margin(h.ws)); }},
        {"ws_set_top_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_top_margin(h.ws, 1.0); return 0L; }},
        {"ws_bottom_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_bottom_margin(h.ws)); }},
        {"ws_set_bottom_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_bottom_margin(h.ws, 1.0); return 0L; }},
        {"ws_header_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_header_margin(h.ws)); }},
        {"ws_set_header_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_header_margin(h.ws, 1.0); return 0L; }},
        {"ws_footer_margin", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_footer_margin(h.ws)); }},
        {"ws_set_footer_margin", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_footer_margin(h.ws, 1.0); return 0L; }},
        {"ws_paper", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_paper(h.ws)); }},
        {"ws_set_paper", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_set_paper(h.ws, 1)); }},
        {"ws_print_scale", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_print_scale(h.ws)); }},
        {"ws_set_print_scale", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_print_scale(h.ws, 1); return 0L; }},
        {"ws_page_orientation", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_page_orientation(h.ws)); }},
        {"ws_set_page_orientation", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_page_orientation(h.ws, static_cast<PageOrientEnum>(1)); return 0L; }},
        {"ws_print_errors", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_print_errors(h.ws)); }},
        {"ws_set_print_errors", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_print_errors(h.ws, static_cast<PrintErrorEnum>(1)); return 0L; }},
        {"ws_fit_page_height", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_fit_page_height(h.ws)); }},
        {"ws_set_fit_page_height", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_fit_page_height(h.ws, 1); return 0L; }},
        {"ws_fit_page_width", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(ws_fit_page_width(h.ws)); }},
        {"ws_set_fit_page_width", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_fit_page_width(h.ws, 1); return 0L; }},
        {"ws_page_header", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_page_header(h.ws) != nullptr ? 1L : 0L; }},
        {"ws_set_page_header", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_page_header(h.ws, "a"); return 0L; }},
        {"ws_page_footer", [](const shell_handles& h, int flag) -> long { (void)flag; return ws_page_footer(h.ws) != nullptr ? 1L : 0L; }},
        {"ws_set_page_footer", [](const shell_handles& h, int flag) -> long { (void)flag; ws_set_page_footer(h.ws, "a"); return 0L; }},
        {"style_set_numfmt", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_set_numfmt(h.style, "a")); }},
        {"style_numfmt_code", [](const shell_handles& h, int flag) -> long { (void)flag; return style_numfmt_code(h.style) != nullptr ? 1L : 0L; }},
        {"style_numfmt_id", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_numfmt_id(h.style)); }},
        {"style_set_numfmt_id", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_set_numfmt_id(h.style, 1)); }},
        {"style_set_font", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_font(h.style, "a", 1); return 0L; }},
        {"style_font_name", [](const shell_handles& h, int flag) -> long { (void)flag; return style_font_name(h.style) != nullptr ? 1L : 0L; }},
        {"style_font_size", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_font_size(h.style)); }},
        {"style_set_font_size", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_font_size(h.style, 1); return 0L; }},
        {"style_italic", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_italic(h.style)); }},
        {"style_set_italic", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_italic(h.style, flag); return 0L; }},
        {"style_strikeout", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_strikeout(h.style)); }},
        {"style_set_strikeout", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_strikeout(h.style, flag); return 0L; }},
        {"style_font_color", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_font_color(h.style)); }},
        {"style_set_font_color", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_font_color(h.style, 1ul); return 0L; }},
        {"style_bold", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_bold(h.style)); }},
        {"style_set_bold", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_bold(h.style, flag); return 0L; }},
        {"style_font_vert_align", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_font_vert_align(h.style)); }},
        {"style_set_font_vert_align", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_font_vert_align(h.style, static_cast<VertAlignRunEnum>(1)); return 0L; }},
        {"style_underlined", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_underlined(h.style)); }},
        {"style_set_underline", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_underline(h.style, static_cast<UnderlineEnum>(1)); return 0L; }},
        {"style_border", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_border(h.style, static_cast<BorderIndexEnum>(1))); }},
        {"style_set_border", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_set_border(h.style, static_cast<BorderIndexEnum>(1), static_cast<BorderStyleEnum>(1))); }},
        {"style_border_color", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_border_color(h.style, static_cast<BorderIndexEnum>(1))); }},
        {"style_set_border_color", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_set_border_color(h.style, static_cast<BorderIndexEnum>(1), 1ul)); }},
        {"style_fill_pattern", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_fill_pattern(h.style)); }},
        {"style_set_fill_pattern", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_fill_pattern(h.style, static_cast<PatternTypeEnum>(1)); return 0L; }},
        {"style_pattern_fg_color", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_pattern_fg_color(h.style)); }},
        {"style_set_pattern_fg_color", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_pattern_fg_color(h.style, 1ul); return 0L; }},
        {"style_pattern_bg_color", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_pattern_bg_color(h.style)); }},
        {"style_set_pattern_bg_color", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_pattern_bg_color(h.style, 1ul); return 0L; }},
        {"style_align_h", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_align_h(h.style)); }},
        {"style_set_align_h", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_align_h(h.style, static_cast<HAlignEnum>(1)); return 0L; }},
        {"style_align_v", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_align_v(h.style)); }},
        {"style_set_align_v", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_align_v(h.style, static_cast<VAlignEnum>(1)); return 0L; }},
        {"style_wrap", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_wrap(h.style)); }},
        {"style_set_wrap", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_wrap(h.style, flag); return 0L; }},
        {"style_rotation", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_rotation(h.style)); }},
        {"style_set_rotation", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_rotation(h.style, 1); return 0L; }},
        {"style_indent", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_indent(h.style)); }},
        {"style_set_indent", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_indent(h.style, 1); return 0L; }},
        {"style_shrink_to_fit", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_shrink_to_fit(h.style)); }},
        {"style_set_shrink_to_fit", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_shrink_to_fit(h.style, flag); return 0L; }},
        {"style_cell_locked", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_cell_locked(h.style)); }},
        {"style_set_cell_locked", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_cell_locked(h.style, flag); return 0L; }},
        {"style_cell_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(style_cell_hidden(h.style)); }},
        {"style_set_cell_hidden", [](const shell_handles& h, int flag) -> long { (void)flag; style_set_cell_hidden(h.style, flag); return 0L; }},
        {"style_unapply_numfmt", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_numfmt(h.style); return 0L; }},
        {"style_unapply_font", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_font(h.style); return 0L; }},
        {"style_unapply_border", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_border(h.style); return 0L; }},
        {"style_unapply_fill", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_fill(h.style); return 0L; }},
        {"style_unapply_alignment", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_alignment(h.style); return 0L; }},
        {"style_unapply_protection", [](const shell_handles& h, int flag) -> long { (void)flag; style_unapply_protection(h.style); return 0L; }},
        {"style_release", [](const shell_handles& h, int flag) -> long { (void)flag; style_release(h.style); return 0L; }},
        {"rt_segments_num", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(rt_segments_num(h.rt)); }},
        {"rt_plain_text", [](const shell_handles& h, int flag) -> long { (void)flag; return rt_plain_text(h.rt) != nullptr ? 1L : 0L; }},
        {"rt_text", [](const shell_handles& h, int flag) -> long { (void)flag; return rt_text(h.rt, 1, &out_style) != nullptr ? 1L : 0L; }},
        {"rt_append", [](const shell_handles& h, int flag) -> long { (void)flag; rt_append(h.rt, "a", nullptr); return 0L; }},
        {"rt_insert", [](const shell_handles& h, int flag) -> long { (void)flag; rt_insert(h.rt, 1, "a", nullptr); return 0L; }},
        {"rt_remove", [](const shell_handles& h, int flag) -> long { (void)flag; rt_remove(h.rt, 1); return 0L; }},
        {"rt_modify", [](const shell_handles& h, int flag) -> long { (void)flag; rt_modify(h.rt, 1, "a", nullptr); return 0L; }},
        {"rt_release", [](const shell_handles& h, int flag) -> long { (void)flag; rt_release(h.rt); return 0L; }},
        {"td_name", [](const shell_handles& h, int flag) -> long { (void)flag; return td_name(h.td) != nullptr ? 1L : 0L; }},
        {"td_range", [](const shell_handles& h, int flag) -> long { (void)flag; td_range(h.td, &out_int, &out_int, &out_int, &out_int); return 0L; }},
        {"td_display_name", [](const shell_handles& h, int flag) -> long { (void)flag; return td_display_name(h.td) != nullptr ? 1L : 0L; }},
        {"td_set_display_name", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_display_name(h.td, "a"); return 0L; }},
        {"td_comment", [](const shell_handles& h, int flag) -> long { (void)flag; return td_comment(h.td) != nullptr ? 1L : 0L; }},
        {"td_set_comment", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_comment(h.td, "a"); return 0L; }},
        {"td_col_name", [](const shell_handles& h, int flag) -> long { (void)flag; return td_col_name(h.td, 1) != nullptr ? 1L : 0L; }},
        {"td_set_col_name", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(td_set_col_name(h.td, 1, "a")); }},
        {"td_insert_col", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(td_insert_col(h.td, 1, "a")); }},
        {"td_delete_col_by_index", [](const shell_handles& h, int flag) -> long { (void)flag; td_delete_col_by_index(h.td, 1); return 0L; }},
        {"td_delete_col", [](const shell_handles& h, int flag) -> long { (void)flag; td_delete_col(h.td, "a"); return 0L; }},
        {"td_set_totals_row_label", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_totals_row_label(h.td, "a"); return 0L; }},
        {"td_set_display_total", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_display_total(h.td, flag); return 0L; }},
        {"td_totals_row_func", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(td_totals_row_func(h.td, 1)); }},
        {"td_set_totals_row_func", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_totals_row_func(h.td, 1, static_cast<TotalsFuncEnum>(1)); return 0L; }},
        {"td_style_name", [](const shell_handles& h, int flag) -> long { (void)flag; return td_style_name(h.td) != nullptr ? 1L : 0L; }},
        {"td_set_style_name", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_style_name(h.td, "a"); return 0L; }},
        {"td_set_preset_style", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_preset_style(h.td, 1); return 0L; }},
        {"td_row_strips", [](const shell_handles& h, int flag) -> long { (void)flag; return static_cast<long>(td_row_strips(h.td)); }},
        {"td_set_row_strips", [](const shell_handles& h, int flag) -> long { (void)flag; td_set_row_strips(h.td, flag); return 0L; }},
    };
    // A function-local static is initialised once even with threads, so the reference stays valid
    // for the rest of the program.
    return calls;
}

} // namespace shell_test
