/*
 * Looks up, adds, changes and copies the workbook's named cell styles. Each named style is a
 * cellStyles record, keyed by its name, whose xfId picks a style format in cellStyleXfs; that
 * format's font, fill and border ids index the workbook's own tables. A name is sought first in
 * the workbook and then in the built-in tables, and a built-in style is copied into the workbook
 * when it is added or changed. Changes end with styles_changed_ on the manager whose sheet
 * changed; the export methods read this sheet and write into the target's.
 */
#include <algorithm>
#include <string>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/builtin_styles.h"
#include "mta/table/style/style_manager.h"

// The named cell styles of style_manager_t.
namespace xq::mta {

namespace {

// A name ends at its first NUL character.
std::string_view style_name(std::string_view name)
{
    // Without a NUL, find gives npos and substr keeps the whole view; "Good\0x" gives "Good".
    return name.substr(0, name.find('\0'));
}

// Settings of a style format, given its font, fill, border and number-format code; the
// alignment is left at its default and the parent and mask are for the caller.
std::unique_ptr<style_settings_t> settings_of(const xf_t& x, const font_t& font, const fill_t& fill,
                                              const border_t& border, std::string_view code)
{
    auto settings = std::make_unique<style_settings_t>();
    // The id and its code text are both stored, so the settings hold the code even when the id
    // only makes sense in the workbook it came from.
    settings->copy_numfmt_id(x.numFmtId);
    settings->set_numfmt_code(code);
    settings->protection() = x.protection;
    settings->font() = font;
    settings->copy_border(border);
    settings->fill() = fill;
    settings->set_quote_pre(x.quotePrefix);
    settings->set_pivot_button(x.pivotButton);
    return settings;
}

} // namespace

// A workbook style hides a built-in one of the same name; null only when neither knows the name.
std::unique_ptr<style_settings_t> style_manager_t::get_named_style(std::string_view name) const
{
    std::unique_ptr<style_settings_t> settings = get_applied_style_settings__(name);
    return settings ? std::move(settings) : get_builtin_style_settings__(name);
}

std::unique_ptr<style_settings_t> style_manager_t::get_applied_style_settings__(std::string_view name) const
{
    name = style_name(name);
    // An empty name, including one that starts with NUL, is answered with null without a look-up.
    const cell_style* style = name.empty() ? nullptr : sheet->cellStyles.find(name);
    if (!style)
        return nullptr;
    // The style's xfId and the format's font, fill and border ids must index the workbook tables;
    // operator[] does no range check.
    const xf_t& x = sheet->cellStyleXfs[style->xfId];
    auto settings = settings_of(x, sheet->fonts[x.fontId], sheet->fills[x.fillId], sheet->borders[x.borderId],
                                get_numfmt_code(x.numFmtId));
    settings->set_xfId(x.xfId);
    // With apply 0, add_style_settings__ copies no group from these settings and takes every group
    // from the parent format.
    settings->set_apply(0);
    return settings;
}

std::unique_ptr<style_settings_t> style_manager_t::get_builtin_style_settings__(std::string_view name) const
{
    const cell_style* style = find_builtin_cell_style(style_name(name));
    if (!style)
        return nullptr;
    const xf_t& x = builtin_cell_style_xfs()[style->xfId];
    auto settings = settings_of(x, builtin_fonts()[x.fontId], builtin_fills()[x.fillId],
                                builtin_borders()[x.borderId], num_fmt_t::get_builtin_numfmt_code(x.numFmtId));
    // The negative value is what resolve_parent_ reads as a built-in parent, so such settings used
    // as a parent bring the built-in style into the workbook.
    settings->set_xfId(-x.xfId);
    settings->set_apply(x.apply);
    return settings;
}

// An empty name is reported and gives -1; an unknown name gives -1 with no message.
int32_t style_manager_t::get_builtin_style_id(std::string_view name) const
{
    name = style_name(name);
    if (name.empty()) {
        runtime_message::get().add_msg("The name cannot be empty.");
        return -1;
    }
    const cell_style* style = find_builtin_cell_style(name);
    return style ? style->builtinId : -1;
}

// A linear scan that returns the first name the map yields for this xfId, or an empty view when no
// style points at it.
std::string_view style_manager_t::get_applied_style_name__(int32_t xfId) const
{
    for (const auto& [name, style] : sheet->cellStyles) {
        if (style.xfId == xfId)
            return name;
    }
    return {};
}

std::string_view style_manager_t::get_applied_builtin_style_name(int32_t xfId) const
{
    // An out-of-range id only sets a message, while an in-range id that no named style points at
    // raises mta_error.
    if (xfId < 0 || static_cast<size_t>(xfId) >= sheet->cellStyleXfs.size()) {
        runtime_message::get().add_msg("xfId out of range.");
        return {};
    }
    const std::string_view name = get_applied_style_name__(xfId);
    if (name.empty())
        throw mta_error("Fatal error: please check the function style_manager::get_applied_builtin_style_name().");
    return name;
}

int32_t style_manager_t::add_builtin_style__(std::string_view name)
{
    name = style_name(name);
    // Asking twice for one name gives the same xfId the second time and adds nothing; a workbook
    // style of that name, custom or not, wins.
    if (const cell_style* held = sheet->cellStyles.find(name))
        return held->xfId;
    const cell_style* builtin = find_builtin_cell_style(name);
    if (!builtin) {
        runtime_message::get().add_msg("No such built-in style name.");
        return -1;
    }
    const xf_t& b = builtin_cell_style_xfs()[builtin->xfId];
    // The built-in format is copied, then its font, border and fill ids are swapped for positions
    // in the workbook's own tables; the number format id is kept.
    xf_t x = b;
    x.xfId = 0;
    x.fontId = static_cast<int32_t>(add_font__(builtin_fonts()[b.fontId]));
    x.borderId = static_cast<int32_t>(add_border__(builtin_borders()[b.borderId]));
    x.fillId = static_cast<int32_t>(add_fill__(builtin_fills()[b.fillId]));
    // The copy keeps the built-in record's other fields, builtinId among them, and only its xfId
    // points into this workbook.
    cell_style record = *builtin;
    record.xfId = static_cast<int32_t>(add_cell_style_xf__(x));
    sheet->cellStyles.insert(name, record);
    styles_changed_();
    return record.xfId;
}

// Three cases in turn: "normal" (exact, case-sensitive) edits the default style; a style already
// in the workbook has its format replaced; a built-in one not yet held is added as a customised
// copy.
bool style_manager_t::modify_named_style(std::string_view name, const style_settings_t& settings)
{
    name = style_name(name);
    if (name == "normal") {
        modify_default_style__(settings);
        return true;
    }
    if (const cell_style* held = sheet->cellStyles.find(name)) {
        const int32_t xfId = held->xfId;
        // Can raise mta_error for a bad parent or number format before the style format is
        // replaced.
        const xf_t x = add_style_settings__(settings);
        // The format is replaced at the same position, so every cell format and style record
        // holding this xfId now shows the new settings.
        m_cell_style_xfs.replace(sheet->cellStyleXfs, static_cast<uint32_t>(xfId), x);
        styles_changed_();
        return true;
    }
    if (const cell_style* builtin = find_builtin_cell_style(name)) {
        const xf_t x = add_style_settings__(settings);
        cell_style record = *builtin;
        record.xfId = static_cast<int32_t>(add_cell_style_xf__(x));
        // customBuiltin marks a built-in style whose settings were changed from the built-in ones.
        record.customBuiltin = true;
        sheet->cellStyles.insert(name, record);
        styles_changed_();
        return true;
    }
    return refuse("No style named " + std::string(name) + ".");
}

void style_manager_t::modify_default_style__(const style_settings_t& settings)
{
    // Settings equal to cell format 0 change nothing, and styles_changed_ is then not called.
    if (settings == get_style_by_id(0))
        return;
    // Font 0 is changed in place, so every format that uses font id 0 shows the new font.
    sheet->fonts[0] = settings.get_font();
    xf_t x;
    x.fillId = static_cast<int32_t>(add_fill__(settings.get_fill()));
    x.borderId = static_cast<int32_t>(add_border__(settings.get_border()));
    x.alignment = settings.get_alignment();
    x.protection = settings.get_protection();
    x.pivotButton = settings.privot_button();
    x.quotePrefix = settings.quote_pre();
    // The style format keeps this apply mask, while the cell format written below carries apply 0.
    x.apply = 0x3F;
    sheet->cellStyleXfs[0] = x;
    cell_style record;
    record.builtinId = -1;
    // customBuiltin is set on the entry insert hands back, which is how export_normal_style later
    // finds a changed normal style.
    sheet->cellStyles.insert("normal", record).first->customBuiltin = true;
    x.apply = 0;
    sheet->cellXfs[0] = x;
    styles_changed_();
}

bool style_manager_t::add_custom_style(std::string_view name, style_settings_t& settings)
{
    name = style_name(name);
    // Built-in names are refused too, even one the workbook does not hold yet; refusal is by
    // mta_error.
    if (sheet->cellStyles.contains(name) || find_builtin_cell_style(name))
        throw mta_error("Duplicate style name: " + std::string(name));
    // The new xfId is written back, so these settings can then be used as the parent of cell
    // formats.
    settings.set_xfId(add_custom_style__(name, settings));
    return true;
}

int32_t style_manager_t::add_custom_style__(std::string_view name, const style_settings_t& settings)
{
    name = style_name(name);
    // Unlike add_custom_style, a name already held returns its xfId rather than raising.
    if (const cell_style* held = sheet->cellStyles.find(name))
        return held->xfId;
    xf_t x;
    // May raise mta_error before anything is added, when the number format id is not known.
    x.numFmtId = resolve_numfmt_id_(settings);
    x.fontId = static_cast<int32_t>(add_font__(settings.get_font()));
    x.borderId = static_cast<int32_t>(add_border__(settings.get_border()));
    x.fillId = static_cast<int32_t>(add_fill__(settings.get_fill()));
    x.alignment = settings.get_alignment();
    x.protection = settings.get_protection();
    x.pivotButton = settings.privot_button();
    x.quotePrefix = settings.quote_pre();
    x.apply = settings.get_apply();
    cell_style record;
    record.xfId = static_cast<int32_t>(add_cell_style_xf__(x));
    sheet->cellStyles.insert(name, record);
    styles_changed_();
    return record.xfId;
}

xf_t style_manager_t::export_xf_(const xf_t& xf, style_manager_t& target, bool keep_font_id) const
{
    xf_t x = xf;
    // Built-in number format ids below 164 mean the same in every workbook; a custom one is added
    // to the target by its code, which gives the target's own id.
    if (x.numFmtId >= num_fmt_t::first_custom_id)
        x.numFmtId = target.add_numfmt_code(get_numfmt_code(x.numFmtId));
    // Id 0 is kept as is and taken to be the target's own default; export_normal_style keeps the
    // font id since it copies font 0 itself.
    if (x.fontId != 0 && !keep_font_id)
        x.fontId = static_cast<int32_t>(target.add_font__(sheet->fonts[xf.fontId]));
    if (x.fillId != 0)
        x.fillId = static_cast<int32_t>(target.add_fill__(sheet->fills[xf.fillId]));
    if (x.borderId != 0)
        x.borderId = static_cast<int32_t>(target.add_border__(sheet->borders[xf.borderId]));
    return x;
}

void style_manager_t::export_normal_style(style_manager_t& target) const
{
    // Only a normal style changed through modify_default_style__ is exported; otherwise the target
    // keeps its own.
    const auto customised = std::find_if(sheet->cellStyles.begin(), sheet->cellStyles.end(), [](const auto& entry) {
        return entry.second.xfId == 0 && entry.second.customBuiltin;
    });
    if (customised == sheet->cellStyles.end())
        return;
    xf_t x = export_xf_(sheet->cellStyleXfs[0], target, true);
    target.sheet->fonts[0] = sheet->fonts[0];
    cell_style record;
    record.builtinId = -1;
    target.sheet->cellStyles.insert("normal", record).first->customBuiltin = true;
    target.sheet->cellStyleXfs[0] = x;
    x.apply = 0;
    // As in modify_default_style__: cell format 0 equals style format 0 with apply 0.
    target.sheet->cellXfs[0] = x;
    target.styles_changed_();
}

void style_manager_t::export_custom_cell_styles(std::unordered_map<int32_t, int32_t>& xf_map,
                                                style_manager_t& target) const
{
    for (const auto& [name, style] : sheet->cellStyles) {
        // The normal style at xfId 0 is handled by export_normal_style.
        if (style.xfId == 0)
            continue;
        // Each style gets a new target format, even one equal to a format the target has; appended
        // tells the target's index about it.
        target.sheet->cellStyleXfs.push_back(export_xf_(sheet->cellStyleXfs[style.xfId], target, false));
        target.m_cell_style_xfs.appended(target.sheet->cellStyleXfs);
        cell_style record = style;
        record.xfId = static_cast<int32_t>(target.sheet->cellStyleXfs.size() - 1);
        target.sheet->cellStyles.insert(name, record);
        // xf_map sends each source xfId to its target xfId; when two names share a source xfId,
        // emplace keeps the first mapping.
        xf_map.emplace(style.xfId, record.xfId);
    }
    target.styles_changed_();
}

} // namespace xq::mta
