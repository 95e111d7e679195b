#pragma once

#include "xqcells/itabledef.h"
#include "api/handle_registry.h"

namespace xq {

// Stands in for the table-definition handle until its operations are built: each one answers its neutral
// result and says on the last-message channel that it is not built yet.
class iTabledef_impl : public iTabledef {
public:
    iTabledef_impl();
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

private:
    api::handle_registration m_registration{this, api::handle_kind::tabledef};
};

} // namespace xq
