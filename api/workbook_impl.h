#pragma once

#include "xqcells/iworkbook.h"
#include "api/handle_registry.h"

namespace xq {

class iDocument_impl;

// Stands in for the workbook handle until its operations are built: each one answers its neutral
// result and says on the last-message channel that it is not built yet.
class iWorkbook_impl : public iWorkbook {
public:
    explicit iWorkbook_impl(iDocument_impl& document);
    ~iWorkbook_impl() override;
    iWorkbook_impl(const iWorkbook_impl&) = delete;
    iWorkbook_impl& operator=(const iWorkbook_impl&) = delete;

    bool is_date1904() const override;
    void set_date1904(bool) override;
    bool is_a1_ref_mode() const override;
    void set_a1_ref_mode(bool) override;
    CalcTypeEnum get_calc_mode() const override;
    void set_calc_mode(CalcTypeEnum) override;
    iWorksheet* add_worksheet(const char*) override;
    iWorksheet* insert_worksheet(int, const char*) override;
    void shift_sheet(int, int) override;
    void delete_sheet(int) override;
    int sheet_count() const override;
    iWorksheet* get_sheet(int) const override;
    int sheet_type(int) const override;
    SheetStateEnum get_sheet_state(int) const override;
    void set_sheet_state(int, SheetStateEnum) override;
    const char* sheet_name(int) const override;
    void rename_sheet(int, const char*) override;
    int get_active_sheet() const override;
    bool set_active_sheet(int) override;
    bool set_defined_name(const char*, const char*, const char*) override;
    int defined_mame_num() const override;
    const char* get_defined_mame(int, bool*) const override;
    const char* get_local_mame(int) const override;
    const char* get_defined_mame_expr(int) const override;
    void delete_defined_name(int) override;
    iStyle* get_named_style(const char*) override;
    iStyle* add_custom_style(const char*, iStyle*) override;
    bool modify_named_style(const char*, iStyle*) override;
    iStyle* make_normal_style() override;
    iRichtext* make_richtext() override;

private:
    iDocument_impl& m_document;
    api::handle_registration m_registration{this, api::handle_kind::workbook};
};

} // namespace xq
