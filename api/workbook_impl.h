#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xqcells/iworkbook.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"
#include "api/richtext_slot.h"

namespace xq {

class iDocument_impl;
class iRichtext_impl;
class iStyle_impl;
class iWorksheet_impl;
class iWorktable_impl;
class workbook_t;
class worksheet_t;

// The sheet list, settings, defined names and named styles of one document's workbook. It owns
// one worksheet handle per worksheet, keyed by the sheet's name, and every style and rich-text
// handle it hands out. Lock order: a worksheet handle, then this one, then a worktable handle.
class iWorkbook_impl : public iWorkbook, public api::handle_memory {
public:
    explicit iWorkbook_impl(iDocument_impl& document);
    ~iWorkbook_impl() override;
    iWorkbook_impl(const iWorkbook_impl&) = delete;
    iWorkbook_impl& operator=(const iWorkbook_impl&) = delete;

    bool is_date1904() const override;
    void set_date1904(bool on) override;
    bool is_a1_ref_mode() const override;
    void set_a1_ref_mode(bool on) override;
    CalcTypeEnum get_calc_mode() const override;
    void set_calc_mode(CalcTypeEnum type) override;
    iWorksheet* add_worksheet(const char* name) override;
    iWorksheet* insert_worksheet(int index, const char* name) override;
    void shift_sheet(int from, int to) override;
    void delete_sheet(int index) override;
    int sheet_count() const override;
    iWorksheet* get_sheet(int index) const override;
    int sheet_type(int index) const override;
    SheetStateEnum get_sheet_state(int index) const override;
    void set_sheet_state(int index, SheetStateEnum state) override;
    const char* sheet_name(int index) const override;
    void rename_sheet(int index, const char* name) override;
    int get_active_sheet() const override;
    bool set_active_sheet(int index) override;
    bool set_defined_name(const char* name, const char* expression, const char* local_sheet) override;
    int defined_mame_num() const override;
    const char* get_defined_mame(int index, bool* is_local) const override;
    const char* get_local_mame(int index) const override;
    const char* get_defined_mame_expr(int index) const override;
    void delete_defined_name(int index) override;
    iStyle* get_named_style(const char* name) override;
    iStyle* add_custom_style(const char* name, iStyle* style) override;
    bool modify_named_style(const char* name, iStyle* style) override;
    iStyle* make_normal_style() override;
    iRichtext* make_richtext() override;

    // For the other handles; none of these locks.
    workbook_t* get_workbook() noexcept { return m_workbook; }
    const workbook_t* get_workbook() const noexcept { return m_workbook; }
    // The first handle of the sheet map; null when there is none.
    iWorksheet_impl* get_any_iworksheet_impl__() const noexcept;
    iWorktable_impl* get_any_iworktable_impl__() const noexcept;

    // Give a handle made here back: true when it was found and destroyed. release_istyle lets a
    // lock failure pass to its caller; release_irich_text reports it and answers false.
    bool release_istyle(const iStyle* style);
    bool release_irich_text(const iRichtext* text);
    // Keeps the handle get_richtext made for one of this workbook's cells in place of the one
    // it made before, which is destroyed; takes no lock of this handle.
    iRichtext_impl* keep_cell_richtext__(std::unique_ptr<iRichtext_impl> handle);

    // The worksheet handle's identity, found and used under this handle's lock in one step, so
    // that the sheet's position cannot change in between.
    const char* sheet_name__(const worksheet_t& worksheet) const;
    bool rename_sheet__(const worksheet_t& worksheet, const char* name);
    int sheet_type__(const worksheet_t& worksheet) const;
    SheetStateEnum sheet_state__(const worksheet_t& worksheet) const;

private:
    iWorksheet* add_sheet_(std::uint64_t position, const char* name);
    // These expect the lock held.
    bool rename_locked_(std::int64_t index, const char* name);
    const char* key_text_(std::string_view name) const;
    iStyle* new_style_(std::string_view name);
    int type_at_(std::uint64_t position) const;
    SheetStateEnum state_at_(std::uint64_t position) const;

    workbook_t* m_workbook;
    // Freed with the handle: only the shell waits in the quarantine of released handles.
    struct contents {
        std::mutex mutex;
        // An ordered map, so that the handle any operation picks is the same on every run.
        std::map<std::string, std::unique_ptr<iWorksheet_impl>> sheets;
        // The names handed out for sheets that are no worksheet (chartsheets), kept in place for
        // as long as the handle lives.
        std::set<std::string, std::less<>> other_names;
        // Declared so that rich-text handles go first, then style handles, then worksheet handles.
        std::unordered_map<const iStyle*, std::unique_ptr<iStyle_impl>> styles;
        std::unordered_map<const iRichtext*, std::unique_ptr<iRichtext_impl>> richtexts;
        api::richtext_slot cell_richtext;
    };
    // Made in the constructor, where the handle classes it holds are complete.
    std::unique_ptr<contents> m_contents;
    api::handle_registration m_registration{this, api::handle_kind::workbook};
};

} // namespace xq
