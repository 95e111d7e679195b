#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "api/iworktable.h"
#include "api/handle_registry.h"
#include "common/include/name_rules.h"
#include "mta/types/cell_value.h"

namespace xq {

class iStyle_impl;
class iTabledef_impl;
class iWorkbook_impl;
class iWorksheet_impl;
class worktable_t;

namespace mta {
class tabledef_t;
}

// The cell grid of one worktable as its worksheet handle reaches it. No caller ever holds it, so
// its memory goes back at once, with no quarantine of released handles.
class iWorktable_impl : public iWorktable {
public:
    // One table-definition handle per table of the worktable, in the order tables are numbered.
    // In listing order, each handle holding its table's name: plain pointers, so that a handle
    // leaves the list as a block move of the rest.
    using tabledef_list = std::vector<iTabledef_impl*>;

    iWorktable_impl(iWorksheet_impl& worksheet, worktable_t& worktable);
    ~iWorktable_impl() override;
    iWorktable_impl(const iWorktable_impl&) = delete;
    iWorktable_impl& operator=(const iWorktable_impl&) = delete;

    int min_row() const override;
    int min_col() const override;
    int max_row() const override;
    int max_col() const override;
    int num_rows() const override;
    int num_cols() const override;
    int get_id() const override;
    void get_cursor(int*, int*) const override;
    void set_cursor(int, int) override;
    void set_bg_picture(const char*) override;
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
    bool set_richtext(int, int, iRichtext*) override;
    bool set_datetime(int, int, double) override;
    bool set_boolean(int, int, bool) override;
    bool set_error(int, int, ErrorCodeEnum) override;
    bool set_formula(int, int, const char*) override;
    bool set_formula_num(int, int, double) override;
    bool set_formula_string(int, int, const char*) override;
    bool set_formula_boolean(int, int, bool) override;
    bool set_formula_datetime(int, int, double) override;
    bool set_formula_error(int, int, ErrorCodeEnum) override;
    void clear_contents(int, int, int, int) override;
    iStyle* cell_style(int, int) const override;
    iStyle* get_style(int, int) const override;
    void set_cell_style(int, int, iStyle*) override;
    void set_range_style(int, int, int, int, iStyle*) override;
    bool is_default_row_height(int, int) const override;
    bool get_custom_row_height(int, int, double*, RowHeightUnitEnum) const override;
    void set_custom_row_height(int, int, double, RowHeightUnitEnum) override;
    bool is_default_col_width(int, int) const override;
    bool get_custom_col_width(int, int, double*, ColWidthUnitEnum) const override;
    void set_custom_col_width(int, int, double, ColWidthUnitEnum) override;
    iStyle* row_style(int) const override;
    void set_row_style(int, int, iStyle*) override;
    void remove_row_style(int) override;
    iStyle* col_style(int) const override;
    void set_col_style(int, int, iStyle*) override;
    void remove_col_style(int) override;
    bool col_hidden(int) const override;
    void set_col_hidden(int, int, bool) override;
    bool row_hidden(int) const override;
    void set_row_hidden(int, int, bool) override;
    bool insert_row(int, int, int, int) override;
    bool delete_row(int, int, int, int) override;
    bool insert_col(int, int, int, int) override;
    bool delete_col(int, int, int, int) override;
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
    bool defined_mame_exists(const char*) const override;
    bool set_defined_name(const char*, const char*, const char*) override;
    int defined_mame_num() const override;
    const char* get_defined_mame(int, bool*) const override;
    const char* get_local_mame(int) const override;
    const char* get_defined_mame_expr(int) const override;
    void delete_defined_name(int) override;
    int tabledef_count() const override;
    const char* get_tabledef_name(int) const override;
    iTabledef* set_tabledef_name(int, const char*) override;
    iTabledef* get_tabledef(int) const override;
    iTabledef* get_tabledef_by_name(const char*) const override;
    iTabledef* add_tabledef(const char*, int, int, int, int) override;
    bool delete_tabledef(const char*) override;
    bool is_protected() const override;
    bool protect(SheetProtectEnum, const char*) override;
    void unprotect() override;
    bool protect_range(int, int, int, int) override;
    bool set_editable_range(int, int, int, int) override;
    int editable_range_count() const override;
    const char* get_editable_range(int, int*, int*, int*, int*) const override;
    bool delete_editable_range(int) override;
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
    virtual void AutoFilter();

    iWorksheet_impl& get_iworksheet_impl() const noexcept { return m_worksheet; }
    iWorkbook_impl& get_iworkbook_impl() const;
    worktable_t& get_worktable() const noexcept { return m_worktable; }
    // The sheet was renamed: its table follows, so local names and the CSV file name do.
    void rename_table__(std::string_view name);
    // Runs the work on the table of that name under this handle's mutex; false, with the reason
    // on the last-message channel, when no table has the name or the work raised.
    bool with_tabledef__(std::string_view name, const std::function<void(mta::tabledef_t&)>& work);
    // Gives the handle's table a display name; the handle follows when the table's name does.
    void set_tabledef_display_name__(iTabledef_impl& handle, std::string_view display);

private:
    // Cell values: stores a formula's cached result.
    bool set_formula_result__(int row, int col, const mta::cell_value_t& value);
    // Tables: the handle of a table the sheet has lost goes with it. Expects the mutex held.
    void tabledef_dropped_(std::string_view name);
    // The place of the handle listed under exactly that name, found without a walk; the end
    // when there is none.
    tabledef_list::iterator find_tabledef_(std::string_view name);
    // The handle of the table so named, or else of the first listed whose name differs only in
    // letter case, as formulas find tables; null when none is.
    iTabledef_impl* named_tabledef_(std::string_view name) const;
    // Lists a new handle for the table of that name; null when one is listed under it already.
    iTabledef_impl* list_tabledef_(std::string name);
    // Lists the entry's handle under a new name.
    void relist_tabledef_(iTabledef_impl& handle, std::string_view name);
    void unname_tabledef_(std::string_view name);
    // Cell styles: copies the format that `read` gives under this handle's lock into the scratch
    // style and hands the scratch style out.
    template <class Read>
    iStyle* fill_scratch_style_(Read read) const;

    iWorksheet_impl& m_worksheet;
    // Owned by its package part; lives on in the document after this handle.
    worktable_t& m_worktable;
    struct contents {
        std::mutex mutex;
        // The one style that cell_style, row_style and col_style fill and hand out, made when
        // first asked for.
        std::unique_ptr<iStyle_impl> scratch_style;
        tabledef_list tabledefs;
        // The listed handles by their places in the list.
        std::map<std::uint64_t, std::unique_ptr<iTabledef_impl>> tabledef_handles;
        std::uint64_t listed = 0;
        // The handles of the list by table name, letter case ignored.
        std::unordered_multimap<std::string, iTabledef_impl*, hash_ignoring_case, same_ignoring_case> tabledef_names;
        // Lives as long as this handle: the worktable's drop watcher tests it before it calls back.
        std::shared_ptr<void> alive = std::make_shared<char>();
    };
    // Made in the constructor, where the handle classes it holds are complete.
    std::unique_ptr<contents> m_contents;
    api::handle_registration m_registration{this, api::handle_kind::worktable};
};

} // namespace xq
