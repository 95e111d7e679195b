/*
 * Owns one style sheet and keeps each of its tables, fonts, fills, borders, style formats, cell
 * formats and differential formats, paired with an index object used to find and add entries.
 * Additions go through the add_*__ wrappers, which return the entry's position, and
 * rebuild_indexes_ realigns all indexes when the sheet is set up or replaced. apply_style turns
 * style_settings_t into a cell format id: add_style_settings__ resolves the parent style, copies
 * it and overrides the groups the settings flag, reusing an equal cell format where one exists.
 * get_style_by_id goes the other way, from a cell format back to settings.
 */
#include "mta/table/style/style_manager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/builtin_styles.h"

namespace xq::mta {

style_manager_t::style_manager_t() : sheet(std::make_unique<style_sheet>())
{
    init();
}

style_manager_t::~style_manager_t() = default;

void style_manager_t::init()
{
    init__();
}

void style_manager_t::init__()
{
    // Indexes are rebuilt right after the sheet is reset, so the additions below work on the fresh
    // tables.
    sheet->init();
    rebuild_indexes_();
    styles_changed_();
    // The built-in table must hold a "normal" style; the pointer is dereferenced unchecked.
    const cell_style& normal = *find_builtin_cell_style("normal");
    const xf_t& format = builtin_cell_style_xfs()[normal.xfId];
    sheet->fonts.push_back(builtin_fonts()[normal.xfId]);
    xf_t x = format;
    x.xfId = 0;
    x.numFmtId = 0;
    x.fontId = 0;
    x.borderId = static_cast<int32_t>(add_border__(builtin_borders()[normal.xfId]));
    x.fillId = static_cast<int32_t>(add_fill__(builtin_fills()[normal.xfId]));
    // A second built-in fill follows the normal one in the fill table.
    add_fill__(builtin_fills()[1]);
    cell_style record;
    record.builtinId = 0;
    sheet->cellStyles.insert("normal", record);
    sheet->cellStyleXfs.push_back(x);
    x.apply = 0;
    sheet->cellXfs.push_back(x);
}

// Returns the position in the sheet's vector, the id every format stores.
uint32_t style_manager_t::add_font__(const font_t& font)
{
    return m_fonts.add(sheet->fonts, font);
}

uint32_t style_manager_t::add_fill__(const fill_t& fill)
{
    return m_fills.add(sheet->fills, fill);
}

uint32_t style_manager_t::add_border__(const border_t& border)
{
    return m_borders.add(sheet->borders, border);
}

uint32_t style_manager_t::add_cell_style_xf__(const xf_t& xf)
{
    return m_cell_style_xfs.add(sheet->cellStyleXfs, xf);
}

uint32_t style_manager_t::add_cell_xf__(const xf_t& xf)
{
    return m_cell_xfs.add(sheet->cellXfs, xf);
}

uint32_t style_manager_t::add_dxf__(const dxf_t& dxf)
{
    return m_dxfs.add(sheet->dxfs, dxf);
}

void style_manager_t::rebuild_indexes_()
{
    // Needed whenever the sheet's vectors are changed or swapped without the indexes, as in init__
    // and import_from.
    m_fonts.rebuild(sheet->fonts);
    m_fills.rebuild(sheet->fills);
    m_borders.rebuild(sheet->borders);
    m_cell_style_xfs.rebuild(sheet->cellStyleXfs);
    m_cell_xfs.rebuild(sheet->cellXfs);
    m_dxfs.rebuild(sheet->dxfs);
}

const style_settings_t& style_manager_t::normal_settings_()
{
    // Filled on first use from get_named_style; later calls return the stored copy.
    if (!m_normal)
        m_normal = *get_named_style("normal");
    return *m_normal;
}

uint16_t style_manager_t::apply_style(const style_settings_t& settings)
{
    // Settings equal to the normal style give 0 without building a format or adding fonts and
    // fills.
    if (settings == normal_settings_())
        return 0;
    const xf_t x = add_style_settings__(settings);
    // An equal cell format is reused, so applying the same settings twice gives the same id.
    if (std::optional<uint32_t> found = m_cell_xfs.find(sheet->cellXfs, x))
        return static_cast<uint16_t>(*found);
    // The check comes after the look-up, so a full table still serves settings it already holds.
    if (sheet->cellXfs.size() >= max_cell_formats) {
        runtime_message::get().add_msg("Too many cell formats: a workbook holds at most 65,535.");
        return invalid_style_id;
    }
    return static_cast<uint16_t>(add_cell_xf__(x));
}

int32_t style_manager_t::resolve_numfmt_id_(const style_settings_t& settings)
{
    int32_t id = settings.get_numfmt_id();
    // Id 0 with a code means the code decides: add gives its built-in or stored id, or adds it.
    if (id == 0 && !settings.get_numfmt_code().empty())
        id = add_numfmt_code(settings.get_numfmt_code());
    // An id that has_numfmt_id rejects, such as -1 from a refused code, raises mta_error.
    if (!has_numfmt_id(id))
        throw mta_error("The number format id is invalid.");
    return id;
}

int32_t style_manager_t::resolve_parent_(int32_t xfId)
{
    // 64 bits, so negating INT32_MIN cannot overflow, and min clamps the result to INT32_MAX.
    int64_t parent = xfId;
    if (parent < 0) {
        // A negative parent names a built-in style by its builtinId.
        const std::string_view name = builtin_cell_style_name(static_cast<int32_t>(std::min<int64_t>(-parent, INT32_MAX)));
        // -1 names built-in style 1, which add_builtin_style__ brings into the workbook when
        // needed and whose workbook xfId is returned; an unknown number gives -1 and the throw
        // below.
        parent = name.empty() ? -1 : add_builtin_style__(name);
    }
    if (parent < 0 || static_cast<size_t>(parent) >= sheet->cellStyleXfs.size())
        throw mta_error("The parent style id is invalid.");
    return static_cast<int32_t>(parent);
}

xf_t style_manager_t::add_style_settings__(const style_settings_t& settings)
{
    // May raise mta_error, and a built-in parent may already be added to the workbook by then.
    const int32_t parent = resolve_parent_(settings.get_xfId());
    xf_t x = sheet->cellStyleXfs[parent];
    x.xfId = parent;
    const uint64_t apply = settings.get_apply();
    // Only flagged groups are taken from the settings: with just apply_font, the new font is added
    // while fill, border and the rest stay the parent's.
    if (apply & apply_numfmt)
        x.numFmtId = resolve_numfmt_id_(settings);
    if (apply & apply_font)
        x.fontId = static_cast<int32_t>(add_font__(settings.get_font()));
    if (apply & apply_fill)
        x.fillId = static_cast<int32_t>(add_fill__(settings.get_fill()));
    if (apply & apply_border)
        x.borderId = static_cast<int32_t>(add_border__(settings.get_border()));
    if (apply & apply_alignment)
        x.alignment = settings.get_alignment();
    if (apply & apply_protection)
        x.protection = settings.get_protection();
    x.apply = apply;
    return x;
}

namespace {

// The groups a cell format sets apart from its parent style. Files from other programs often
// leave out the apply attributes, yet every program shows such a cell by the format's ids; so an
// edit of one setting must carry these groups along or it would drop them.
uint64_t groups_apart_from(const xf_t& x, const std::vector<xf_t>& parents)
{
    // A parent out of range gives no extra groups.
    if (x.xfId < 0 || static_cast<size_t>(x.xfId) >= parents.size())
        return 0;
    const xf_t& parent = parents[x.xfId];
    uint64_t apart = 0;
    if (x.numFmtId != parent.numFmtId)
        apart |= apply_numfmt;
    if (x.fontId != parent.fontId)
        apart |= apply_font;
    if (x.fillId != parent.fillId)
        apart |= apply_fill;
    if (x.borderId != parent.borderId)
        apart |= apply_border;
    if (!(x.alignment == parent.alignment))
        apart |= apply_alignment;
    if (!(x.protection == parent.protection))
        apart |= apply_protection;
    return apart;
}

} // namespace

bool style_manager_t::get_style_by_id(uint16_t id, style_settings_t& settings) const
{
    // An invalid id returns false and leaves the settings untouched.
    if (!check_style_id(id))
        return false;
    const xf_t& x = sheet->cellXfs[id];
    // Reset first, so nothing from earlier contents survives.
    settings.init();
    settings.set_xfId(x.xfId);
    settings.copy_numfmt_id(x.numFmtId);
    settings.set_numfmt_code(get_numfmt_code(x.numFmtId));
    settings.font() = sheet->fonts[x.fontId];
    settings.fill() = sheet->fills[x.fillId];
    settings.copy_border(sheet->borders[x.borderId]);
    settings.alignment() = x.alignment;
    settings.protection() = x.protection;
    settings.set_quote_pre(x.quotePrefix);
    settings.set_pivot_button(x.pivotButton);
    // Groups the format sets apart from its parent count as applied even without their apply bits.
    settings.set_apply(x.apply | groups_apart_from(x, sheet->cellStyleXfs));
    return true;
}

style_settings_t style_manager_t::get_style_by_id(uint16_t id) const
{
    style_settings_t settings;
    // An invalid id gives default settings, since the call leaves them as constructed.
    get_style_by_id(id, settings);
    return settings;
}

int32_t style_manager_t::get_font_id(uint16_t id) const
{
    return check_style_id(id) ? sheet->cellXfs[id].fontId : -1;
}

font_t style_manager_t::get_default_font() const
{
    return sheet->fonts.empty() ? font_t() : sheet->fonts[0];
}

void style_manager_t::set_default_font(const font_t& font)
{
    // Assigning font 0 to itself and a sheet without fonts change nothing and skip
    // styles_changed_.
    if (sheet->fonts.empty() || &font == &sheet->fonts[0])
        return;
    sheet->fonts[0] = font;
    styles_changed_();
}

std::unordered_map<int32_t, int32_t> style_manager_t::import_from(std::unique_ptr<style_sheet> loaded)
{
    if (!loaded)
        throw mta_error("Invalid style sheet: there is none.");
    // Checked before the current sheet is given up.
    loaded->check();
    sheet = std::move(loaded);
    // The indexes still describe the old sheet until they are rebuilt.
    rebuild_indexes_();
    styles_changed_();
    return {};
}

std::string_view style_manager_t::get_builtin_numfmt_code__(int32_t id)
{
    return num_fmt_t::get_builtin_numfmt_code(id);
}

void style_manager_t::remove_num_fmt_code__(int32_t id)
{
    sheet->numFmts.erase(id);
    styles_changed_();
}

int32_t style_manager_t::add_numfmt_code(std::string_view code)
{
    return sheet->numFmts.add(code);
}

bool style_manager_t::is_datetime_format(std::string_view code, double value) const
{
    return sheet->numFmts.is_datetime(code, value);
}

bool style_manager_t::is_datetime_format(uint16_t numfmt_id, double value) const
{
    return is_datetime_format(get_numfmt_code(numfmt_id), value);
}

std::string_view style_manager_t::get_table_style(int32_t n)
{
    const std::vector<std::string>& names = preset_table_style_names();
    if (n < 0 || static_cast<size_t>(n) >= names.size())
        return {};
    // 0 gives TableStyleLight1 and 21 gives TableStyleMedium1.
    return names[n];
}

bool style_manager_t::has_table_style(std::string_view name)
{
    // An empty name is false without a look-up.
    return !name.empty() && preset_table_styles().contains(name);
}

} // namespace xq::mta
