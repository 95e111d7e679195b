/*
 * Implements the workbook interface over the model's workbook_t, with the handle objects for one
 * document kept in a contents block owned through a unique_ptr. Public methods do their work
 * inside api::locked_call on that block's mutex, which reports a lock failure and returns the
 * fallback value passed to it; the helpers that expect the lock are called only from inside such
 * sections. Worksheet handles live in a map keyed by the sheet name the model stores, so adding,
 * deleting and renaming a sheet change the model first and then erase or re-key the entry. Defined
 * names go through the worktable of the first handle in that map, and named styles go through the
 * model's style manager. Style and rich-text handles stay in maps keyed by the pointer handed out
 * until release_istyle or release_irich_text destroys them.
 */
#include "api/workbook_impl.h"

#include <exception>
#include <string_view>

#include "api/document_impl.h"
#include "api/handle_frame.h"
#include "api/public_enums.h"
#include "api/richtext_impl.h"
#include "api/style_impl.h"
#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/text_caps.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

constexpr const char* no_worksheet = "At least one worksheet is required, please add a worksheet first.";
constexpr const char* empty_style_name = "The name of style cannot be empty.";
constexpr const char* empty_style = "Style pointer cannot be empty.";
// Passed to valid_utf8 to name what failed the check.
constexpr const char* sheet_name_subject = "A sheet name";
constexpr const char* style_name_subject = "A style name";

// A sheet index widened with its sign: a negative one lies past every sheet.
std::uint64_t position_of(int index)
{
    // Example: -1 becomes -1 as int64 and then UINT64_MAX, so a bounds check of position >= count
    // rejects it, and insert_worksheet(-1, name) asks for the same position add_worksheet uses.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(index));
}

// The settings of a caller's style handle; null, with the refusal, for a pointer that is no
// live style handle of this workbook.
const mta::style_settings_t* settings_of(const iStyle* style, const iWorkbook_impl& workbook)
{
    const iStyle_impl* held = iStyle_impl::checked_for(style, workbook);
    // Points into the live handle's own settings, so it is only good while that handle is held.
    return held ? &held->get_style_settings() : nullptr;
}

mta::style_manager_t* style_manager_of(worktable_t* worktable)
{
    mta::style_manager_t* manager = worktable ? worktable->get_style_manager() : nullptr;
    // Both a workbook with no worktable and a worktable without a manager end here, with the
    // no-worksheet refusal and a null result.
    if (!manager)
        refuse(no_worksheet);
    return manager;
}

} // namespace

iWorkbook_impl::iWorkbook_impl(iDocument_impl& document)
    : m_workbook(document.workbook()), m_contents(std::make_unique<contents>())
{
    if (!m_workbook)
        throw general_error("The document has no workbook.");
    // If a handle's construction throws, the handles already made are destroyed here, while every
    // other member is still whole, before the exception leaves the constructor.
    try {
        // A sheet that is not a worksheet has no handle; the worksheets after it still get theirs.
        for (std::uint64_t position = 0; position < m_workbook->get_worksheet_count(); ++position) {
            worksheet_t* worksheet = m_workbook->get_worksheet(position);
            if (!worksheet)
                continue;
            auto handle = std::make_unique<iWorksheet_impl>(*this, *worksheet);
            // When a key is already present, try_emplace leaves the first handle in place and this
            // one is destroyed at the end of the iteration.
            m_contents->sheets.try_emplace(std::string(worksheet->get_name()), std::move(handle));
        }
    } catch (...) {
        m_contents->richtexts.clear();
        m_contents->styles.clear();
        m_contents->sheets.clear();
        throw;
    }
}

iWorkbook_impl::~iWorkbook_impl() = default;

iRichtext_impl* iWorkbook_impl::keep_cell_richtext__(std::unique_ptr<iRichtext_impl> handle)
{
    return m_contents->cell_richtext.replace(std::move(handle));
}

bool iWorkbook_impl::is_date1904() const
{
    return api::locked_call(m_contents->mutex, false, [this] { return m_workbook->is_date1904(); });
}

void iWorkbook_impl::set_date1904(bool on)
{
    api::locked_call(m_contents->mutex, [this, on] { m_workbook->set_date1904(on); });
}

bool iWorkbook_impl::is_a1_ref_mode() const
{
    return api::locked_call(m_contents->mutex, false, [this] { return m_workbook->is_a1_ref_mode(); });
}

void iWorkbook_impl::set_a1_ref_mode(bool on)
{
    api::locked_call(m_contents->mutex, [this, on] { m_workbook->set_a1_ref_mode(on); });
}

CalcTypeEnum iWorkbook_impl::get_calc_mode() const
{
    return api::locked_call(m_contents->mutex, static_cast<CalcTypeEnum>(0), [this] {
        // The model's calc mode is mapped through the api::calc_type table before being cast to
        // the public enum.
        return static_cast<CalcTypeEnum>(api::from_model(api::calc_type, m_workbook->get_calc_mode()));
    });
}

void iWorkbook_impl::set_calc_mode(CalcTypeEnum type)
{
    api::locked_call(m_contents->mutex, [this, type] {
        // A public value with no model counterpart leaves the calc mode unchanged and raises no
        // refusal.
        if (const auto mode = api::to_model(api::calc_type, type))
            m_workbook->set_calc_mode(*mode);
    });
}

iWorksheet* iWorkbook_impl::add_worksheet(const char* name)
{
    return add_sheet_(UINT64_MAX, name);
}

iWorksheet* iWorkbook_impl::insert_worksheet(int index, const char* name)
{
    return add_sheet_(position_of(index), name);
}

iWorksheet* iWorkbook_impl::add_sheet_(std::uint64_t position, const char* name)
{
    return api::locked_call(m_contents->mutex, static_cast<iWorksheet*>(nullptr), [&]() -> iWorksheet* {
        // A null name becomes an empty view, so the UTF-8 check and the model see an empty string
        // instead of dereferencing null.
        const std::string_view text = name ? std::string_view(name) : std::string_view();
        if (!valid_utf8(text, sheet_name_subject))
            return nullptr;
        worksheet_t* worksheet = m_workbook->add_worksheet(text, position);
        if (!worksheet)
            return nullptr;
        // A sheet the caller gets no handle for would still be saved: it goes again on failure.
        const auto drop = [&] {
            // The new sheet's index is looked up again by pointer, so the drop removes this sheet
            // even if it was not appended last.
            m_workbook->delete_sheet(static_cast<std::uint64_t>(m_workbook->get_worksheet_index(worksheet)));
        };
        try {
            auto handle = std::make_unique<iWorksheet_impl>(*this, *worksheet);
            // The key is the name as the model stored it, not the caller's text, so later lookups
            // by get_sheet_name find this entry.
            const auto [entry, added] = m_contents->sheets.try_emplace(std::string(worksheet->get_name()), std::move(handle));
            if (added)
                return entry->second.get();
        } catch (...) {
            drop();
            throw;
        }
        // Reached only when a handle already holds that name: the sheet the model just made is
        // removed again before the refusal.
        drop();
        refuse("Duplicate sheet name.");
        return nullptr;
    });
}

void iWorkbook_impl::shift_sheet(int from, int to)
{
    api::locked_call(m_contents->mutex, [&] { m_workbook->move_position(position_of(from), position_of(to)); });
}

void iWorkbook_impl::delete_sheet(int index)
{
    const api::release_call call;
    api::locked_call(m_contents->mutex, [&] {
        if (index < 0 || position_of(index) >= m_workbook->get_worksheet_count()) {
            refuse("Index out of range.");
            return;
        }
        // By its place: a loaded file may hold another sheet whose name differs in case only.
        const std::string name(m_workbook->get_sheet_name(position_of(index)));
        // The handle entry is erased only when the model reports the deletion, so a refused delete
        // keeps it.
        if (m_workbook->delete_sheet(position_of(index)))
            m_contents->sheets.erase(name);
    });
}

// Every sheet counts, as the indexes do: a chartsheet has an index and a name but no handle.
int iWorkbook_impl::sheet_count() const
{
    return api::locked_call(m_contents->mutex, -1, [this] { return static_cast<int>(m_workbook->get_worksheet_count()); });
}

iWorksheet* iWorkbook_impl::get_sheet(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<iWorksheet*>(nullptr), [&]() -> iWorksheet* {
        if (index < 0 || position_of(index) >= m_workbook->get_worksheet_count()) {
            refuse("Index out of range.");
            return nullptr;
        }
        const std::string name(m_workbook->get_sheet_name(position_of(index)));
        const auto found = m_contents->sheets.find(name);
        if (found == m_contents->sheets.end()) {
            // Example: a chartsheet named "Chart1" at index 2 gives "The sheet "Chart1" at index 2
            // is not a worksheet."
            refuse("The sheet \"" + name + "\" at index " + std::to_string(index) + " is not a worksheet.");
            return nullptr;
        }
        return found->second.get();
    });
}

int iWorkbook_impl::type_at_(std::uint64_t position) const
{
    const std::int32_t type = m_workbook->get_sheet_type(position);
    // Only 1, 2 and 3 pass through; any other value the model gives, such as 7 or -1, is reported
    // as 0.
    return type >= 1 && type <= 3 ? type : 0;
}

SheetStateEnum iWorkbook_impl::state_at_(std::uint64_t position) const
{
    return static_cast<SheetStateEnum>(api::from_model(api::sheet_state, m_workbook->get_sheet_state(position)));
}

int iWorkbook_impl::sheet_type(int index) const
{
    return api::locked_call(m_contents->mutex, 0, [&] { return type_at_(position_of(index)); });
}

SheetStateEnum iWorkbook_impl::get_sheet_state(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<SheetStateEnum>(0), [&] { return state_at_(position_of(index)); });
}

void iWorkbook_impl::set_sheet_state(int index, SheetStateEnum state)
{
    api::locked_call(m_contents->mutex, [&] {
        // An unmapped state leaves the sheet untouched and raises no refusal.
        if (const auto model = api::to_model(api::sheet_state, state))
            m_workbook->set_sheet_state(position_of(index), *model);
    });
}

const char* iWorkbook_impl::key_text_(std::string_view name) const
{
    // An empty name, which is what is taken to mean "no such sheet", yields null.
    if (name.empty())
        return nullptr;
    const auto found = m_contents->sheets.find(std::string(name));
    // The handle's map key is returned, so the text lives as long as that entry does.
    if (found != m_contents->sheets.end())
        return found->first.c_str();
    // Names of sheets without a handle are kept in other_names; asking twice for "Chart1" returns
    // the same stored string.
    return m_contents->other_names.emplace(name).first->c_str();
}

const char* iWorkbook_impl::sheet_name(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr),
                            [&] { return key_text_(m_workbook->get_sheet_name(position_of(index))); });
}

void iWorkbook_impl::rename_sheet(int index, const char* name)
{
    if (!name) {
        refuse("The new name can not be empty.");
        return;
    }
    // sheet_name doubles as the range check under its own lock section; the rename then takes the
    // lock again in a second section.
    if (!sheet_name(index)) {
        refuse("Sheet index out of range.");
        return;
    }
    api::locked_call(m_contents->mutex, [&] { rename_locked_(index, name); });
}

bool iWorkbook_impl::rename_locked_(std::int64_t index, const char* name)
{
    // The old name must be read before the model renames the sheet, since it is the key of the
    // handle's entry.
    const std::string old_name(m_workbook->get_sheet_name(static_cast<std::uint64_t>(index)));
    const std::string new_name(name);
    if (!valid_utf8(new_name, sheet_name_subject))
        return false;
    if (!m_workbook->rename_worksheet(static_cast<std::uint64_t>(index), new_name))
        return false;
    // Extracting the node and inserting it again keeps the same handle object, so pointers callers
    // hold to it stay valid.
    auto node = m_contents->sheets.extract(old_name);
    // An empty node means the sheet has no handle, such as a chartsheet; the model rename alone is
    // the whole job.
    if (node.empty())
        return true;
    // The sheet's table follows, so local names and the default CSV name use the new name.
    node.mapped()->rename_table__(new_name);
    node.key() = new_name;
    m_contents->sheets.insert(std::move(node));
    return true;
}

int iWorkbook_impl::get_active_sheet() const
{
    return api::locked_call(m_contents->mutex, -1, [this] { return static_cast<int>(m_workbook->get_active_sheet_id()); });
}

bool iWorkbook_impl::set_active_sheet(int index)
{
    return api::locked_call(m_contents->mutex, false, [&] { return m_workbook->set_active_sheet(index); });
}

bool iWorkbook_impl::set_defined_name(const char* name, const char* expression, const char* local_sheet)
{
    return api::locked_call(m_contents->mutex, false, [&] {
        // A local name's expression is read on its own sheet, where that sheet's other local
        // names need no prefix, as in its cells.
        iWorktable_impl* worktable = nullptr;
        // A null local_sheet or a name the model does not know gives -1, which leads to the
        // fallback worktable below.
        const std::int64_t at = local_sheet ? m_workbook->get_worksheet_index(std::string_view(local_sheet)) : -1;
        // The map is searched with the name the model holds at that index, which is the form the
        // keys use.
        if (const auto own = at < 0 ? m_contents->sheets.end()
                                    : m_contents->sheets.find(std::string(m_workbook->get_sheet_name(static_cast<std::uint64_t>(at))));
            own != m_contents->sheets.end())
            worktable = &own->second->get_iworktable_impl();
        if (!worktable)
            worktable = get_any_iworktable_impl__();
        if (!worktable)
            return refuse("Cannot define a name as there is no worksheet available.");
        return worktable->set_defined_name(name, expression, local_sheet);
    });
}

int iWorkbook_impl::defined_mame_num() const
{
    return api::locked_call(m_contents->mutex, 0, [this] {
        // With no worksheet handle at all, the count is 0 and the getters below answer null.
        const iWorktable_impl* worktable = get_any_iworktable_impl__();
        return worktable ? worktable->defined_mame_num() : 0;
    });
}

const char* iWorkbook_impl::get_defined_mame(int index, bool* is_local) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const iWorktable_impl* worktable = get_any_iworktable_impl__();
        return worktable ? worktable->get_defined_mame(index, is_local) : nullptr;
    });
}

const char* iWorkbook_impl::get_local_mame(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const iWorktable_impl* worktable = get_any_iworktable_impl__();
        return worktable ? worktable->get_local_mame(index) : nullptr;
    });
}

const char* iWorkbook_impl::get_defined_mame_expr(int index) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr), [&]() -> const char* {
        const iWorktable_impl* worktable = get_any_iworktable_impl__();
        return worktable ? worktable->get_defined_mame_expr(index) : nullptr;
    });
}

void iWorkbook_impl::delete_defined_name(int index)
{
    api::locked_call(m_contents->mutex, [&] {
        if (iWorktable_impl* worktable = get_any_iworktable_impl__())
            worktable->delete_defined_name(index);
    });
}

iStyle* iWorkbook_impl::new_style_(std::string_view name)
{
    mta::style_manager_t* manager = style_manager_of(m_workbook->get_any_worktable());
    if (!manager)
        return nullptr;
    // An unknown style name gives null with no refusal; only a missing manager refuses.
    const auto settings = manager->get_named_style(name);
    if (!settings)
        return nullptr;
    // Each call makes a new handle, so asking twice for one name gives two handles, each to be
    // released.
    auto style = std::make_unique<iStyle_impl>(*this);
    style->set_style_settings(*settings);
    iStyle* handed_out = style.get();
    // Keyed by the pointer handed out, so release_istyle can find it from the caller's pointer.
    m_contents->styles.emplace(handed_out, std::move(style));
    return handed_out;
}

iStyle* iWorkbook_impl::get_named_style(const char* name)
{
    if (!name) {
        refuse(empty_style_name);
        return nullptr;
    }
    return api::locked_call(m_contents->mutex, static_cast<iStyle*>(nullptr), [&] { return new_style_(name); });
}

iStyle* iWorkbook_impl::add_custom_style(const char* name, iStyle* style)
{
    if (!name) {
        refuse(empty_style_name);
        return nullptr;
    }
    if (!style) {
        refuse(empty_style);
        return nullptr;
    }
    // Checked before the lock is taken, so invalid text never locks.
    if (!valid_utf8(name, style_name_subject))
        return nullptr;
    const bool added = api::locked_call(m_contents->mutex, false, [&] {
        mta::style_manager_t* manager = style_manager_of(m_workbook->get_any_worktable());
        // settings_of issues the refusal itself for a handle that is not a live style of this
        // workbook.
        if (!manager || !settings_of(style, *this))
            return false;
        // The caller's handle takes the new cell-style record as its parent.
        return manager->add_custom_style(name, static_cast<iStyle_impl*>(style)->get_style_settings());
    });
    // The new style is fetched in a second lock section, through the same path as any named style.
    return added ? get_named_style(name) : nullptr;
}

bool iWorkbook_impl::modify_named_style(const char* name, iStyle* style)
{
    return api::locked_call(m_contents->mutex, false, [&] {
        mta::style_manager_t* manager = style_manager_of(m_workbook->get_any_worktable());
        // The manager is checked before the arguments, so with no worksheet a null name gets the
        // no-worksheet refusal.
        if (!manager)
            return false;
        if (!name)
            return refuse(empty_style_name);
        if (!style)
            return refuse(empty_style);
        const mta::style_settings_t* settings = settings_of(style, *this);
        return settings && manager->modify_named_style(name, *settings);
    });
}

iStyle* iWorkbook_impl::make_normal_style()
{
    return get_named_style("normal");
}

iRichtext* iWorkbook_impl::make_richtext()
{
    return api::locked_call(m_contents->mutex, static_cast<iRichtext*>(nullptr), [this] {
        auto text = std::make_unique<iRichtext_impl>(*this);
        iRichtext* handed_out = text.get();
        m_contents->richtexts.emplace(handed_out, std::move(text));
        return handed_out;
    });
}

iWorksheet_impl* iWorkbook_impl::get_any_iworksheet_impl__() const noexcept
{
    // The map is ordered by name, so of sheets "Sheet2" and "Data" the handle for "Data" is
    // picked, whatever their positions.
    return m_contents->sheets.empty() ? nullptr : m_contents->sheets.begin()->second.get();
}

iWorktable_impl* iWorkbook_impl::get_any_iworktable_impl__() const noexcept
{
    const iWorksheet_impl* worksheet = get_any_iworksheet_impl__();
    return worksheet ? &worksheet->get_iworktable_impl() : nullptr;
}

bool iWorkbook_impl::release_istyle(const iStyle* style)
{
    // erase destroys the handle while the lock is held; a pointer not in the map gives 0 and so
    // false.
    std::lock_guard lock(m_contents->mutex);
    return m_contents->styles.erase(style) > 0;
}

bool iWorkbook_impl::release_irich_text(const iRichtext* text)
{
    // Same lookup and destruction as release_istyle, with the lock failure reported and answered
    // as false.
    return api::locked_call(m_contents->mutex, false, [&] { return m_contents->richtexts.erase(text) > 0; });
}

const char* iWorkbook_impl::sheet_name__(const worksheet_t& worksheet) const
{
    return api::locked_call(m_contents->mutex, static_cast<const char*>(nullptr),
                            [&] { return key_text_(m_workbook->get_sheet_name(&worksheet)); });
}

bool iWorkbook_impl::rename_sheet__(const worksheet_t& worksheet, const char* name)
{
    if (!name)
        return refuse("The new name can not be empty.");
    return api::locked_call(m_contents->mutex, false, [&] {
        // The index is found under the same lock the rename runs under; a sheet not in the list
        // gives a negative index and is refused.
        const std::int64_t index = m_workbook->get_worksheet_index(&worksheet);
        if (index < 0)
            return refuse("Sheet index out of range.");
        return rename_locked_(index, name);
    });
}

// A sheet no longer in the list reads as out of range.
int iWorkbook_impl::sheet_type__(const worksheet_t& worksheet) const
{
    return api::locked_call(m_contents->mutex, 0, [&] {
        // A missing sheet's -1 casts to UINT64_MAX, past every sheet.
        return type_at_(static_cast<std::uint64_t>(m_workbook->get_worksheet_index(&worksheet)));
    });
}

SheetStateEnum iWorkbook_impl::sheet_state__(const worksheet_t& worksheet) const
{
    return api::locked_call(m_contents->mutex, static_cast<SheetStateEnum>(0), [&] {
        // Same -1 to UINT64_MAX cast as sheet_type__.
        return state_at_(static_cast<std::uint64_t>(m_workbook->get_worksheet_index(&worksheet)));
    });
}

} // namespace xq
