#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xqcells/itabledef.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"

namespace xq {

class iWorktable_impl;

namespace mta {
class tabledef_t;
}

// One table of a worktable as a caller holds it. The handle keeps the table's name only and
// finds the table afresh, under the worktable handle's lock, for every operation: an edit of the
// sheet may move or drop the table, and the worktable handle destroys this handle with it.
class iTabledef_impl : public iTabledef, public api::handle_memory {
public:
    // listed: the handle's place among those the worktable handle has listed, which a handle
    // made afresh for the same table keeps.
    iTabledef_impl(iWorktable_impl& worktable, std::string_view name, std::uint64_t listed);
    ~iTabledef_impl() override;
    iTabledef_impl(const iTabledef_impl&) = delete;
    iTabledef_impl& operator=(const iTabledef_impl&) = delete;

    const char* name() const override;
    void range(int*, int*, int*, int*) const override;
    const char* display_name() const override;
    void set_display_name(const char*) override;
    const char* comment() const override;
    void set_comment(const char*) override;
    const char* col_name(int) const override;
    bool set_col_name(int, const char*) override;
    bool insert_col(int, const char*) override;
    void delete_col_by_index(int) override;
    void delete_col(const char*) override;
    void set_totals_row_label(const char*) override;
    void set_display_total(bool) override;
    TotalsFuncEnum totals_row_func(int) const override;
    void set_totals_row_func(int, TotalsFuncEnum) override;
    const char* style_name() const override;
    void set_style_name(const char*) override;
    void set_preset_style(int) override;
    bool row_strips() const override;
    void set_row_strips(bool) override;

    // The table's name changed with its display name.
    void renamed__(std::string_view name) { m_name = name; }
    std::uint64_t listed__() const { return m_listed; }

private:
    // Runs the work on the table; false when the table is gone or the work raised, the reason
    // on the last-message channel. Work that drops the table destroys this handle: nothing of
    // it may be touched once the work has run.
    bool on_table_(const std::function<void(mta::tabledef_t&)>& work) const;

    iWorktable_impl& m_worktable;
    std::string m_name;
    std::uint64_t m_listed;
    api::handle_registration m_registration{this, api::handle_kind::tabledef};
};

} // namespace xq
