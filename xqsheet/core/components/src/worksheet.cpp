/*
 * Holds sheet-level data and owns worktables, which are stored as child parts of the worksheet's
 * XML part. Worktables are reached two ways: by walking child parts of the worktable kind, and
 * through m_data.worktables, which add_worktable fills while also making the new table the active
 * one. After loading, hyperlink relationships are copied to the active worktable before each
 * worktable finishes its own loading. The sheet's name comes from the workbook, and its hidden
 * state comes from the first custom sheet view.
 */
#include "xqsheet/core/components/include/worksheet.h"

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

worksheet_t::worksheet_t(xml_part_t& part) : component_base_t(part)
{
    // Starts with one default sheet view, so the view setters find an existing front view.
    m_data.sheet_views.emplace_back();
}

worksheet_t::~worksheet_t() = default;

template <class F>
void worksheet_t::for_each_worktable_(F&& visit) const
{
    // Visits every worktable child part in child-part order, whether or not it appears in
    // m_data.worktables, and skips children of other kinds.
    for (const auto& child : part_().get_child_parts())
        if (child->get_kind() == worktable_part_t::kind)
            visit(child->as<worktable_part_t>().worktable());
}

void worksheet_t::Update(context_t& context)
{
    broadcast(context);
}

bool worksheet_t::after_loading__()
{
    if (get_workbook_()->get_file_format() == file_format_enum::standard_package && m_active_worktable) {
        // The worktable resolves its hyperlinks against its own part's relationships, while a
        // standard package keeps them with the worksheet. Appended in their order: a sheet may
        // hold a hundred thousand of them.
        auto& target = m_active_worktable->part_().rels_items();
        for (const relationship_t& record : part_().rels_items())
            if (record.type == relationship_type::hyperlink)
                target.push_back(record);
    }
    // Runs after the copy above, because each worktable resolves its pending hyperlinks against
    // its own relationships; the method always reports success.
    for_each_worktable_([](worktable_t& worktable) { worktable.after_loading__(); });
    return true;
}

std::string_view worksheet_t::get_name() const
{
    return get_workbook_()->get_sheet_name(this);
}

worktable_t* worksheet_t::add_worktable(const Rect<std::int64_t>& rect)
{
    xml_part_t* part = part_().create_child_part(part_constants_of(worktable_part_t::kind).relationship_type, nullptr);
    worktable_t* worktable = &part->as<worktable_part_t>().worktable();
    worktable->set_rect(rect);
    // A part without a read id is recorded with an empty id, so get_table_name__ matches it only
    // for an empty relationship id.
    const char* read_id = part->get_read_id();
    m_data.worktables.push_back(worktable_entry{read_id ? read_id : "", worktable});
    // The newest worktable becomes the active one that fit-to-page settings and break spans
    // consult.
    m_active_worktable = worktable;
    return worktable;
}

worktable_t* worksheet_t::get_worktable(std::string_view name) const
{
    worktable_t* found = nullptr;
    if (!name.empty())
        for_each_worktable_([&](worktable_t& worktable) {
            // The first worktable with the name wins; an empty name returns null without walking
            // the parts.
            if (!found && worktable.get_name() == name)
                found = &worktable;
        });
    return found;
}

worktable_t* worksheet_t::get_worktable(std::uint64_t) const
{
    return nullptr;
}

void worksheet_t::set_table_name__(std::string_view name)
{
    bool named = false;
    // Only the first worktable visited takes the name; later ones keep theirs.
    for_each_worktable_([&](worktable_t& worktable) {
        if (!named)
            worktable.set_name(name);
        named = true;
    });
}

const char* worksheet_t::get_table_name__(const char* relationship_id) const
{
    if (!relationship_id)
        return nullptr;
    // Linear search over the recorded entries; returns null for a null id or when no entry
    // matches.
    for (const worktable_entry& entry : m_data.worktables)
        if (entry.read_id == relationship_id)
            return entry.worktable->get_name().data();
    return nullptr;
}

std::uint64_t worksheet_t::get_link_size() const
{
    std::uint64_t count = 0;
    // Sums the hyperlinks of every worktable child part.
    for_each_worktable_([&](const worktable_t& worktable) { count += worktable.get_hyperlink_manager().size(); });
    return count;
}

bool worksheet_t::owns_worktable(const worktable_t* worktable) const
{
    for (const worktable_entry& entry : m_data.worktables)
        if (entry.worktable == worktable)
            return true;
    return false;
}

bool worksheet_t::is_hidden() const
{
    if (m_data.custom_sheet_views.empty())
        return false;
    // The sheet counts as hidden only when the first custom view's state is 1 or 2; with no custom
    // view it counts as shown.
    const std::int32_t state = m_data.custom_sheet_views.front().state;
    return state == 1 || state == 2;
}

void worksheet_t::set_hidden(std::int32_t state)
{
    // Creates the first custom view on demand so the state has somewhere to be stored.
    if (m_data.custom_sheet_views.empty())
        m_data.custom_sheet_views.emplace_back();
    m_data.custom_sheet_views.front().state = state;
}

} // namespace xq
