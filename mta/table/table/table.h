#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/datetime/datetime_base.h"
#include "common/include/limits.h"
#include "common/include/name_rules.h"
#include "common/include/rect.h"
#include "mta/formula/parser/reference_rewriter.h"
#include "mta/table/comment.h"
#include "mta/table/merge_cells.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/table/line_edit.h"
#include "mta/types/cell_role.h"
#include "mta/table/table/rc_attr.h"
#include "mta/table/table/size_units.h"
#include "mta/table/table/table_registry.h"
#include "mta/table/table_hyperlink.h"
#include "mta/table/table_outline.h"
#include "mta/table/utils/rc_hw.h"
#include "mta/table/utils/segment_array.h"
#include "mta/table/utils/table_definition/tabledef_manager.h"
#include "mta/types/cell_value.h"
#include "mta/types/defined_name_key.h"
#include "mta/types/value_matrix_fwd.h"

namespace xq::mta {

class shared_strings_t;
class style_manager_t;
class defined_name_manager;
class document_model_access;
class Column;
class column_container;
class cell_t;
class rich_text;
struct font_t;
struct imported_row_cells;
struct cell_raw_t;
struct mixed_range_style;
struct defined_name_prop;
class table_name_index;
class called_tables;

namespace image {
class table_image_manager;
}

namespace csv {
struct csv_policy_t;
}

namespace formula {
class formula_model_context;
class table_formula_model;
class formula_cell;
struct token_t;
} // namespace formula

// The cell grid of one worktable: its columns of cells, the attributes, heights and widths of
// its rows and columns, its outlines and the sheet features that follow its cells. Styles,
// defined names and images belong to the workbook and are shared through the registry.
class Table {
public:
    // A cell, as the key of the cell and value metadata indexes.
    struct metadata_key {
        int32_t row;
        int32_t col;
        bool operator==(const metadata_key&) const = default;
    };
    struct metadata_key_hash {
        size_t operator()(const metadata_key& key) const noexcept;
    };
    using metadata_map = std::unordered_map<metadata_key, int32_t, metadata_key_hash>;
    using size_tree = rc_hw<int, long>;

    // The sheet's outline settings (outlinePr).
    struct outline_flags {
        bool applyStyles = false;
        bool showOutlineSymbols = true;
        bool summaryBelow = true;
        bool summaryRight = true;
    };

    // Where a point of the table (EMU) falls: the row and column and the offsets around them.
    struct cell_location {
        size_tree::traversal_t row;
        size_tree::traversal_t col;
    };

    Table(const Rect<int64_t>& rect, int32_t rows, int32_t cols);
    // The copy keeps the grid (attributes, outlines, hyperlinks, cells, default sizes) and
    // nothing of the rest; it has no managers until it is registered. Copying cells that hold
    // formulas fails with the block library's error.
    Table(const Table& other);
    Table(Table&&) = delete;
    Table& operator=(const Table&) = delete;
    Table& operator=(Table&&) = delete;
    virtual ~Table();

    // The text of a cell as an external reference sees it; the worktable answers it.
    virtual std::string get_ext_shared_string(int32_t row, int32_t col) const;

    static table_registry_t m_registry;
    // The text of every string cell of every table.
    static shared_strings_t m_shared_strings;

    // Registration gives the table its id and its workbook's managers.
    void Register(int32_t sheet_key, int32_t group_key);
    void Register_(bool flag);
    static Table* get_table(int32_t id);
    static Table* get_table(std::string_view name);
    int32_t get_id() const { return m_id; }
    // The workbook the table was registered with; 0 before registration.
    int32_t group_key() const { return m_group_key; }
    // A registered table of this table's workbook by id; null for another workbook's table and
    // always for an unregistered table.
    Table* get_workbook_table(int32_t id) const;
    // The same by name: the first of this workbook's tables with exactly that name.
    Table* get_workbook_table(std::string_view name) const;
    // The table definition of this workbook (of this table alone while it is unregistered)
    // that formulas call by the name: the one of exactly that display name, else the first, in
    // the order of the sheets and of their tables, whose display name equals it ignoring letter
    // case; null when none does.
    const tabledef_t* workbook_tabledef(std::string_view name) const;
    // Whether formulas of the workbook call a table by the name: that of a table definition, or
    // while a walk rewrites them that of one renamed or dropped.
    bool calls_table(std::string_view name) const;
    // Whether a name written alone calls a table before a defined name found by it: a table of
    // exactly that spelling comes before a defined name in another case (a loaded file may hold
    // table aB beside name Ab).
    bool table_before_name(std::string_view name, const defined_name_key& found) const;
    bool is_registered() const { return m_registered; }
    // The table holds, or may hold, texts naming other sheets or tables: formulas, links, table
    // definitions, rules. Only such tables are visited when a sheet is renamed or deleted.
    void may_refer_();

    // Stores the table's own id when file is empty; an external reference needs the document
    // access, which resolves the key (file, sheet, name).
    bool get_table_id(int32_t& id, std::string_view name, std::string_view sheet, std::string_view file) const;

    // The table's own manager while it has one, else the one shared by its workbook.
    style_manager_t* get_style_manager();
    const style_manager_t* get_style_manager() const;
    defined_name_manager* get_defined_name_manager();
    const defined_name_manager* get_defined_name_manager() const;
    image::table_image_manager* get_image_manager();
    const image::table_image_manager* get_image_manager() const;

    merge_cell_manager_t& get_merge_cell_manager() { return m_merges; }
    const merge_cell_manager_t& get_merge_cell_manager() const { return m_merges; }
    utils::cell_comment& get_comments() { return m_comments; }
    const utils::cell_comment& get_comments() const { return m_comments; }
    tabledef_manager_t& get_tabledef_manager() { return m_tabledefs; }
    const tabledef_manager_t& get_tabledef_manager() const { return m_tabledefs; }
    // Links changed through it may name other sheets.
    table_hyperlink_manager& get_hyperlink_manager()
    {
        may_refer_();
        return m_hyperlinks;
    }
    const table_hyperlink_manager& get_hyperlink_manager() const { return m_hyperlinks; }
    table_outline& get_row_outline() { return m_row_outline; }
    const table_outline& get_row_outline() const { return m_row_outline; }
    table_outline& get_col_outline() { return m_col_outline; }
    const table_outline& get_col_outline() const { return m_col_outline; }
    outline_flags& get_outline_flags() { return m_outline_flags; }
    const outline_flags& get_outline_flags() const { return m_outline_flags; }

    // The table takes the object over; a former one is deleted.
    void set_doc_model_access(document_model_access* access);
    document_model_access* get_doc_model_access() const { return m_doc_access.get(); }
    // The sheet name; the document access must be set.
    std::string_view get_group_name() const;
    int32_t formula_ref_mode() const;

    // CSV files: false, with the reason in the last message, when the file cannot be read or
    // written. A null policy reads with the default settings.
    bool load_csv(std::string_view path, const csv::csv_policy_t* policy);
    bool save_to_csv(std::string_view path, const csv::csv_policy_t* policy) const;
    formula::table_formula_model* get_formula_model_() const { return m_formula_model.get(); }

    int32_t row_count() const { return m_rows; }
    int32_t col_count() const { return m_cols; }
    int32_t last_row() const { return Limits::get().last_row_of(m_rows); }
    int32_t last_col() const { return Limits::get().last_col_of(m_cols); }
    // From the first cell to the last, without a table id.
    range_t extent() const;
    bool valid_row(int64_t row) const;
    bool valid_col(int64_t col) const;
    bool valid_coord(int64_t row, int64_t col) const { return valid_row(row) && valid_col(col); }
    bool valid_range(const range_t& range) const;
    const coord_t& get_cursor() const { return m_cursor; }
    // Ignored outside the table.
    void set_cur_rc(int32_t row, int32_t col);
    cell_location locate_cell(const Point<int64_t>& point);

    // The column, creating the columns up to it first; throws mta_error outside the limits.
    Column& create_column_if_not_exists(int32_t col);
    // Shrinks the columns to the last one holding data (at least one).
    void resize_columns_();
    column_container& columns() { return *m_columns; }
    const column_container& columns() const { return *m_columns; }

    const segment_array<int, detail::row_attr_t>& row_attrs() const { return m_row_attrs; }
    const segment_array<int, detail::col_attr_t>& col_attrs() const { return m_col_attrs; }
    int64_t get_default_row_height() const { return m_default_row_height; }
    int64_t get_default_col_width() const { return m_default_col_width; }
    uint16_t get_default_style_id() const { return m_default_style_id; }

    std::string_view get_name() const { return m_name; }
    // An empty name leaves the name unchanged.
    void set_name(std::string_view name);
    const Rect<int64_t>& get_rect() const { return m_rect; }
    void set_rect(const Rect<int64_t>& rect);
    static int64_t original_height() { return 190500; }
    static int64_t original_width() { return 657225; }
    // Combining builds no table yet: the result is always none.
    static std::shared_ptr<Table> combine(const std::vector<Table*>& tables);

    // Defined names, through the manager the table uses.
    bool has_defined_name(const defined_name_key& key) const;
    // The parsed tokens of the name, or null.
    const std::vector<formula::token_t>* get_defined_name_tokens(const defined_name_key& key) const;

    // Cell, row, column and range styles, the packed line attributes and the default style.
    detail::row_attr_t get_row_attr_(int32_t row) const;
    detail::col_attr_t get_col_attr_(int32_t col) const;
    void set_row_attr_(int32_t first, int32_t last, detail::row_attr_t attr);
    void set_col_attr_(int32_t first, int32_t last, detail::col_attr_t attr);
    void set_cell_style(int32_t row, int32_t col, const style_settings_t& settings);
    // The cell's own style, else what its row and column give it.
    style_settings_t get_cell_style(int32_t row, int32_t col) const;
    style_settings_t get_cell_style_from_row_col(int32_t row, int32_t col) const;
    void set_row_style(int32_t row, const style_settings_t& settings);
    void set_row_style(int32_t first, int32_t last, const style_settings_t& settings);
    void set_col_style(int32_t col, const style_settings_t& settings);
    void set_col_style(int32_t first, int32_t last, const style_settings_t& settings);
    style_settings_t get_row_style(int32_t row) const;
    style_settings_t get_col_style(int32_t col) const;
    void remove_row_style(int32_t first, int32_t last);
    void remove_col_style(int32_t first, int32_t last);
    void set_table_style(const style_settings_t& settings);
    // A box border ends up as the outer sides of the outer cells and the inner lines between.
    void set_range_style(const range_t& range, const style_settings_t& settings);
    // The rows first..last (first < last) of the column take the top, inner and bottom shares
    // of the settings over their own styles, run by run of the styles they hold.
    void style_column_rows_(int32_t col, int32_t first, int32_t last, const style_settings_t& settings);
    // No caller asks for a mixed description: default settings, the out-parameter untouched.
    style_settings_t get_range_style(const range_t& range, mixed_range_style& mixed) const;
    void delete_range_style(const range_t& range);
    bool set_default_style(const style_settings_t& settings);
    style_settings_t get_default_style() const;
    void set_default_style_id(uint16_t id);
    void set_default_font(const font_t& font);
    font_t get_default_font() const;

    // Cell values: storing with the header and merge refusals, clearing, reading back.
    bool set_value(int32_t row, int32_t col, const int32_t& value, bool force);
    bool set_value(int32_t row, int32_t col, const int64_t& value, bool force);
    bool set_value(int32_t row, int32_t col, const double& value, bool force);
    bool set_value(int32_t row, int32_t col, const bool& value, bool force);
    bool set_value(int32_t row, int32_t col, const error_value_enum& value, bool force);
    // An empty text clears the cell's value.
    bool set_string(int32_t row, int32_t col, std::string_view text, bool force);
    bool set_rich_string(int32_t row, int32_t col, rich_text& text, bool force);
    // A given style id replaces the cell's style; an unknown one refuses before anything else.
    bool set_rich_text(int32_t row, int32_t col, rich_text text, const uint16_t* style_id, bool force);
    bool set_datetime(int32_t row, int32_t col, datetime_base_t<1900, true> value, bool force);
    // A serial of the 1900 date system, stored as it is: the caller checks its range, which may
    // pass the nanosecond clock of the date-time type (to 9999-12-31).
    bool set_datetime(int32_t row, int32_t col, double serial, bool force);
    bool set_empty(int32_t row, int32_t col, bool force);
    // False, with the reason as the last message, for a table header or a covered merged cell.
    bool can_set_value_(int32_t row, int32_t col) const;
    // Gives a freshly filled cell without a style of its own its row's and column's styles.
    void format_non_empty_cell_(int32_t row, int32_t col);
    void delete_range_value(const range_t& range);
    // The ranges of the array formulas that overlap the box, in column order.
    std::vector<range_box> array_ranges_over(const range_box& box) const;
    // False, with a message, when an array formula lies only in part inside the box.
    bool holds_arrays_whole(const range_box& box) const;
    // Takes back the styles the cleared cells had only from their row or column.
    void restore_range_style_(const range_t& range);
    // Deletes the table definitions inside the cleared range, writes back the others' header names.
    void restore_specific_content_within_cleared_range_(const range_t& range);
    cell_t get_cell(int32_t row, int32_t col) const;
    cell_role_enum get_cell_role(int32_t row, int32_t col) const;
    // Throws mta_error for a corner outside the sheet; columns never created read as empty.
    range_value_matrix get_range_value(const range_t& range) const;
    // 0 when nothing holds data.
    int32_t first_data_row() const;
    int32_t first_data_col() const;
    int32_t last_data_row(int32_t first_col, int32_t last_col) const;
    int32_t last_data_col(int32_t first_row, int32_t last_row) const;
    void set_cm_idx__(int32_t row, int32_t col, int32_t index);
    void set_vm_idx__(int32_t row, int32_t col, int32_t index);
    // -1 for a cell without an index.
    int32_t get_cm_idx__(int32_t row, int32_t col) const;
    int32_t get_cell_cm_(int32_t row, int32_t col) const { return get_cm_idx__(row, col); }
    int32_t get_vm_idx__(int32_t row, int32_t col) const;
    int32_t get_cell_vm_(int32_t row, int32_t col) const { return get_vm_idx__(row, col); }

    // Formulas through the formula model, and the rows the sheet reader hands over.
    // The text loses surrounding white space and one leading "="; nothing is calculated.
    bool set_formula(int32_t row, int32_t col, std::string_view text);
    // The cell store takes the formula cell over at its coordinate.
    void set_formula_cell_(formula::formula_cell* cell);
    formula::formula_cell* get_formula_cell__(int32_t row, int32_t col);
    const formula::formula_cell* get_formula_cell__(int32_t row, int32_t col) const;
    bool has_formula(int32_t row, int32_t col) const;
    std::string_view get_formula_expr(int32_t row, int32_t col, uint16_t* unused) const;
    std::vector<formula::token_t> parse_formula_expr(const coord_t& where, const char* text) const;
    void discard_formula_value(int32_t row, int32_t col);
    void discard_formula_value(const range_t& range);
    void discard_all_formula_value();
    // Stores the cached result of the formula in the cell; false when the cell holds none.
    bool manually_set_formula_value(int32_t row, int32_t col, const std::optional<cell_value_t>& value);
    // A cached date-time as its 1900-system serial, kept as it is: the caller checks its range.
    bool manually_set_formula_datetime(int32_t row, int32_t col, double serial);
    void release_formula_cell_(const range_t& range);
    // References without a table become references into this table.
    void set_formula_local_ref_(std::vector<formula::token_t>& tokens) const;
    void convert_formula_value_(formula::formula_cell& cell, const cell_raw_t& raw) const;
    // Throws loading_error, storing nothing, when a coordinate lies outside the sheet.
    virtual void set_imported_row_cells_(const imported_row_cells& record);

    // Row heights and column widths, kept in EMU, and the hidden and thick-border flags.
    static int64_t to_emus_height__(double value, height_unit_enum unit);
    // Characters are padded and rounded as a column really shows them; at most 255 characters.
    static int64_t to_emus_width__(double value, width_unit_enum unit);
    static double calc_column_width__(double width);
    static int32_t to_pixs__(int32_t emu);
    // False when both outputs are null.
    static bool to_builtin_unit__(int64_t emu, double* points, double* characters);
    // Both throw general_error for a size that is not a positive finite number.
    void set_default_row_height(double value, height_unit_enum unit);
    void set_default_col_width(double value, width_unit_enum unit);
    double get_default_row_height(height_unit_enum unit) const;
    double get_default_col_width(width_unit_enum unit) const;
    // A reversed or invalid span, or a negative or non-finite size, changes nothing.
    void set_custom_row_height(int32_t first, int32_t last, double value, height_unit_enum unit);
    void set_custom_col_width(int32_t first, int32_t last, double value, width_unit_enum unit);
    // The sum over the span; none when a line of it has the default size.
    std::optional<double> get_custom_row_height(int32_t first, int32_t last, height_unit_enum unit) const;
    std::optional<double> get_custom_col_width(int32_t first, int32_t last, width_unit_enum unit) const;
    // A last line of 0 means the first line alone.
    bool is_default_row_height(int32_t first, int32_t last) const;
    bool is_default_col_width(int32_t first, int32_t last) const;
    // The width as a file gives it (up to 409 characters); throws loading_error for a bad column or width.
    void save_columns_width_(int32_t first, int32_t last, double characters);
    bool row_hidden(int32_t row) const;
    bool col_hidden(int32_t col) const;
    void set_row_hidden(int32_t row, bool flag);
    void set_col_hidden(int32_t col, bool flag);
    bool thick_top(int32_t row) const;
    bool thick_bottom(int32_t row) const;
    // A row with a custom height takes no thick flag.
    void set_thick_top_(int32_t row);
    void set_thick_bottom_(int32_t row);

    // Row and column insertion and deletion: rows take the column span first, columns the row
    // span first. The tests change nothing; a refused edit moves nothing, its reason the last message.
    bool test_insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count) const;
    bool test_insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count) const;
    bool test_delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row) const;
    bool test_delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col) const;
    bool insert_row(int32_t first_col, int32_t last_col, int32_t row, int32_t count);
    bool insert_col(int32_t first_row, int32_t last_row, int32_t col, int32_t count);
    bool delete_row(int32_t first_col, int32_t last_col, int32_t first_row, int32_t last_row);
    bool delete_col(int32_t first_row, int32_t last_row, int32_t first_col, int32_t last_col);

    // Sheet renaming and deletion as the workbook's references see them, called before the
    // table takes the new name or goes: formulas, names and links naming this sheet name the
    // new one, or become #REF!. A 3-D reference ending on a deleted sheet ends on its neighbour
    // inside the span instead: the sheet after it (for the first end) or before it (for the
    // last), named here; empty where there is none.
    void rename_in_references_(std::string_view new_name);
    void drop_from_references_(std::string_view before, std::string_view after);
    // A table column renamed as the workbook's references see it, called once the column at that
    // position has its new name: structured references to the column of the table (by its
    // display name, or from inside it without one), as they named it before, name the new one.
    void rename_table_column_in_references_(const tabledef_t& table, std::size_t position, std::string_view before);
    // A table renamed as the workbook's references see it, called once it has its new display
    // name: references that called it by the former one ("Sales[Q1]", "Sales") call it by the new
    // one; those without a name stay.
    void rename_table_in_references_(const tabledef_t& table, std::string_view before);
    // Tables about to be deleted as the workbook's references see them: every reference calling
    // one of them becomes #REF!, as when the table goes with its rows.
    void drop_tables_from_references_(const std::vector<const tabledef_t*>& tables);

    // Defined names, outline levels and hyperlinks entered through the table.
    // The expression must parse and name the sheet of every cell or range reference.
    bool set_defined_name(const defined_name_key& key, std::string_view expression);
    // As read from a file: nothing is parsed or checked.
    bool set_defined_name_(std::string_view name, std::string_view expression, const defined_name_prop& prop,
                           int32_t local_sheet_id);
    bool delete_defined_name(const defined_name_key& key);
    uint64_t get_defined_name_num() const;
    // Empty out of range.
    std::string_view get_defined_name(uint64_t index) const;
    std::string_view get_defined_name_expr(uint64_t index) const;
    std::string_view get_defined_name_expr(const defined_name_key& key) const;
    // -1 outside the outline's lines.
    int32_t row_outline_level(int32_t row) const;
    int32_t col_outline_level(int32_t col) const;
    bool row_collapsed(int32_t row) const;
    bool col_collapsed(int32_t col) const;
    void set_row_collapsed(int32_t row);
    void set_col_collapsed(int32_t col);
    void set_row_expand(int32_t row);
    void set_col_expand(int32_t col);
    // Raises the outline level of the rows (columns) first..last by one. With collapse the lines
    // are hidden and the summary line beside the group (below it, or above it when summaries
    // are not below; right of it, or left) is marked collapsed, as spreadsheet programs show a
    // collapsed group. False, with the outline's message and nothing changed, when a line is
    // already at the highest level; lines outside the sheet change nothing.
    bool group_rows(int32_t first, int32_t last, bool collapse);
    bool group_cols(int32_t first, int32_t last, bool collapse);
    // Levels run from 0 to 7.
    void set_row_outline_level_(int32_t first, int32_t last, int32_t level);
    void set_column_outline_level_(int32_t first, int32_t last, int32_t level);
    bool set_hyperlink_(const range_t& range, std::string_view target, bool external);

protected:
    // The sheet features kept beside the table (validations, conditional formats, filters and
    // the like) give their formulas to the visitor; with an edit, which is this table's own, their
    // ranges follow it too.
    virtual void rewrite_feature_references_(const formula::reference_visitor&, const line_edit_t*) {}
    // A formula text of this sheet through the visitor; nothing when it stays.
    std::optional<std::string> rewrite_text_(std::string_view text, const formula::reference_visitor& visit) const;
    // The visitor, with a structured reference that names no table ("[Q1]") read as naming the
    // table that holds the formula (none: it names nothing, and nothing follows).
    static formula::reference_visitor in_table_(const tabledef_t* holder, const formula::reference_visitor& visit);

private:
    friend class table_registry_t;

    void init_() {}

    std::mutex m_mutex;
    int32_t m_rows;
    int32_t m_cols;
    segment_array<int, detail::row_attr_t> m_row_attrs;
    segment_array<int, detail::col_attr_t> m_col_attrs;
    int32_t m_id = 0;
    int32_t m_group_key = 0;
    std::string m_name;
    Rect<int64_t> m_rect;
    int32_t m_rect_tag = 0;
    coord_t m_cursor;
    table_outline m_row_outline;
    table_outline m_col_outline;
    outline_flags m_outline_flags;
    merge_cell_manager_t m_merges;
    utils::cell_comment m_comments;
    tabledef_manager_t m_tabledefs;
    // The names formulas still call tables by while this table's walk rewrites them: a table's
    // former name, the names of tables an edit dropped.
    std::vector<std::string> m_passing_names;
    // While a walk rewrites the workbook's formulas, the names of its tables and the passing
    // ones, which the formulas read here are resolved with; null otherwise.
    const table_name_index* m_walk_names = nullptr;
    table_hyperlink_manager m_hyperlinks;
    metadata_map m_cell_cm;
    metadata_map m_cell_vm;
    bool m_registered = false;
    bool m_may_refer = false;
    std::unique_ptr<style_manager_t> m_style_manager;
    style_manager_t* m_shared_style_manager = nullptr;
    std::unique_ptr<defined_name_manager> m_name_manager;
    defined_name_manager* m_shared_name_manager = nullptr;
    std::unique_ptr<image::table_image_manager> m_image_manager;
    image::table_image_manager* m_shared_image_manager = nullptr;
    int32_t m_ref_mode = 1;
    std::unique_ptr<formula::formula_model_context> m_context;
    std::unique_ptr<formula::table_formula_model> m_formula_model;
    std::unique_ptr<document_model_access> m_doc_access;
    // Behind a pointer so that includers of the table skip the cell store's block library.
    std::unique_ptr<column_container> m_columns;
    int64_t m_default_row_height = original_height();
    int64_t m_default_col_width = original_width();
    size_tree m_row_heights;
    size_tree m_col_widths;
    uint16_t m_default_style_id = 0;

    // Whether the merges, table definitions and array formulas accept the checked edit; false
    // for none.
    bool test_edit_(const std::optional<line_edit_t>& edit) const;
    // False, with a message, when the edit would move, insert into or delete only part of an
    // array formula's range.
    bool keeps_arrays_whole_(const line_edit_t& edit) const;
    // Tests the edit, then moves the sheet features before the cells.
    bool apply_edit_(const std::optional<line_edit_t>& edit);
    // Every formula, defined name and internal link of the workbook through the visitor; with an
    // edit, the sheet's own ranges and anchors follow it. Only formulas of this sheet and texts
    // naming a sheet are read; with naming, only the cells', names' and links' texts calling one
    // of those tables.
    void rewrite_workbook_references_(const formula::reference_visitor& visit, const line_edit_t* edit,
                                      const table_name_index* naming = nullptr);
    // A formula's text through the visitor, read in the table it stands in (null for none); false
    // when it did not change.
    bool rewrite_formula_(formula::formula_cell& cell, const tabledef_t* holder, const formula::reference_visitor& visit);
    // Shared formulas whose members no longer follow their master's text as copies become
    // separate formulas; with moved, the masters cover where their members now are.
    void settle_shared_formulas_(const std::vector<formula::formula_cell*>& members, bool moved);
    // The sheet's tables in adding order, each with its display name, its place and its column
    // names.
    struct table_columns_entry {
        std::string name;
        uint64_t place;
        std::vector<std::string> columns;
    };
    using table_columns = std::vector<table_columns_entry>;
    table_columns table_columns_() const;
    // Adds every table of the workbook whose display name equals one of the names ignoring case
    // to those the rewrite leaves alone, after the tables it is after (see called_tables::add).
    void add_namesakes_(called_tables& tables, const std::vector<std::string_view>& names) const;
    // What points at the cells after they moved: references everywhere and anchored objects;
    // structured references to the tables or columns of before that the edit deleted go.
    void follow_edit_(const line_edit_t& edit, const table_columns& before);
    // The anchored objects of the sheet: comments, links and pictures.
    void move_anchored_(const line_edit_t& edit);
    // Names the columns a column insertion added inside tables in their header cells.
    void name_inserted_columns_(int32_t first_row, int32_t last_row, int32_t col, int32_t count);
};

} // namespace xq::mta
