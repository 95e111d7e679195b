#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mta/table/style/dedup_index.h"
#include "mta/table/style/style_hash.h"
#include "mta/table/style/style_settings.h"
#include "mta/table/style/style_sheet.h"

namespace xq::mta {

// The style store of one workbook, shared by its worktables. Cells hold a 16-bit cell style id
// (an index into cellXfs); the manager turns style settings into such an id, storing each
// distinct font, fill, border and format once, and turns an id back into settings. Finding an
// equal entry goes through a hash index, so applying a style costs the same however many cells
// or formats the workbook has. No lock: one workbook's manager is used by one thread at a time.
class style_manager_t {
public:
    static constexpr size_t max_cell_formats = style_sheet::max_cell_formats;
    static constexpr uint16_t invalid_style_id = 0xffff;

    style_manager_t();
    style_manager_t(const style_manager_t&) = delete;
    style_manager_t& operator=(const style_manager_t&) = delete;
    virtual ~style_manager_t();

    void init();
    // The sheet of a new workbook: default font, border, the two standard fills, "normal".
    void init__();

    // Each gives the index of an equal entry, appending the record when there is none. Entry 0
    // of fonts and of both format lists is never shared, so rewriting it leaves other styles alone.
    uint32_t add_font__(const font_t& font);
    uint32_t add_fill__(const fill_t& fill);
    uint32_t add_border__(const border_t& border);
    uint32_t add_cell_style_xf__(const xf_t& xf);
    uint32_t add_cell_xf__(const xf_t& xf);
    uint32_t add_dxf__(const dxf_t& dxf);

    // The cell style id of the settings; 0 for the normal style. A new distinct format past
    // max_cell_formats is refused with the last message set and invalid_style_id. Throws
    // mta_error for a number format or parent style that names nothing.
    uint16_t apply_style(const style_settings_t& settings);
    // The cell format of the settings, built on their parent style; registers its parts.
    xf_t add_style_settings__(const style_settings_t& settings);
    bool get_style_by_id(uint16_t id, style_settings_t& settings) const;
    style_settings_t get_style_by_id(uint16_t id) const;

    bool check_style_id(uint16_t id) const { return id < sheet->cellXfs.size(); }
    // The number format code of the cell style, as its settings carry it; empty for no style.
    std::string_view get_style_numfmt_code(uint16_t id) const
    {
        return check_style_id(id) ? get_numfmt_code(sheet->cellXfs[id].numFmtId) : std::string_view{};
    }
    uint64_t cell_xf_size() const { return sheet->cellXfs.size(); }
    int32_t get_font_id(uint16_t id) const;
    bool is_text_style(uint16_t) const { return false; }
    font_t get_default_font() const;
    // Rewrites font 0 in place: every format on the default font changes with it.
    void set_default_font(const font_t& font);
    void remove_font__(const font_t&) {}
    const style_sheet& get_style_sheet() const { return *sheet; }
    // Takes a loaded sheet over after checking that every id in it names an entry; a bad sheet
    // is refused with mta_error and the current one kept.
    std::unordered_map<int32_t, int32_t> import_from(std::unique_ptr<style_sheet> loaded);

    static std::string_view get_builtin_numfmt_code__(int32_t id);
    void remove_num_fmt_code__(int32_t id);
    int32_t add_numfmt_code(std::string_view code);
    std::string_view get_numfmt_code(int32_t id) const { return sheet->numfmt_code(id); }
    bool has_numfmt_id(int32_t id) const { return !get_numfmt_code(id).empty(); }
    bool is_datetime_format(std::string_view code, double value) const;
    bool is_datetime_format(uint16_t numfmt_id, double value) const;

    static std::string_view get_table_style(int32_t n);
    static bool has_table_style(std::string_view name);

    // Named cell styles. Names are exact (case counts) and end at a NUL character.
    std::unique_ptr<style_settings_t> get_named_style(std::string_view name) const;
    std::unique_ptr<style_settings_t> get_applied_style_settings__(std::string_view name) const;
    std::unique_ptr<style_settings_t> get_builtin_style_settings__(std::string_view name) const;
    int32_t get_builtin_style_id(std::string_view name) const;
    std::string_view get_applied_style_name__(int32_t xfId) const;
    std::string_view get_applied_builtin_style_name(int32_t xfId) const;
    int32_t add_builtin_style__(std::string_view name);
    bool modify_named_style(std::string_view name, const style_settings_t& settings);
    void modify_default_style__(const style_settings_t& settings);
    // Throws mta_error for a name in use or built in; sets the settings' parent to the new style.
    bool add_custom_style(std::string_view name, style_settings_t& settings);
    int32_t add_custom_style__(std::string_view name, const style_settings_t& settings);
    void export_normal_style(style_manager_t& target) const;
    void export_custom_cell_styles(std::unordered_map<int32_t, int32_t>& xf_map, style_manager_t& target) const;

private:
    // The number-format id of the settings: the id, or for id 0 with a code, the code's id.
    int32_t resolve_numfmt_id_(const style_settings_t& settings);
    // The cellStyleXfs index that a settings parent names, entering a built-in style it names.
    int32_t resolve_parent_(int32_t xfId);
    // A format of this sheet with its number format, fill, border (and font, unless font 0 is
    // kept as is) registered in the target.
    xf_t export_xf_(const xf_t& xf, style_manager_t& target, bool keep_font_id) const;
    void rebuild_indexes_();
    // Drops what is derived from named styles; called by everything that rewrites an entry or enters a name.
    void styles_changed_() { m_normal.reset(); }
    const style_settings_t& normal_settings_();

    std::unique_ptr<style_sheet> sheet;
    dedup_index<font_t, font_hash> m_fonts{1};
    dedup_index<fill_t, fill_hash> m_fills{0};
    dedup_index<border_t, border_hash> m_borders{0};
    dedup_index<xf_t, xf_hash> m_cell_style_xfs{1};
    dedup_index<xf_t, xf_hash> m_cell_xfs{1};
    dedup_index<dxf_t, dxf_hash> m_dxfs{0};
    // The settings of "normal", which apply_style compares every settings record with.
    std::optional<style_settings_t> m_normal;
};

} // namespace xq::mta
