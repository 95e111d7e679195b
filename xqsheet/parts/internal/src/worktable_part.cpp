#include "xqsheet/parts/internal/include/worktable_part.h"

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/shown_filters_part.h"
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"

namespace xq {

worktable_part_t::worktable_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<worktable_t>(*this));
}

worktable_part_t::~worktable_part_t() = default;

worktable_t& worktable_part_t::worktable() const
{
    return static_cast<worktable_t&>(*get_component());
}

xml_part_t* worktable_part_t::get_drawings_part() const
{
    // Found without a walk over the sheet's other parts, which may be thousands of slicers parts.
    return get_child_parts().first_of_kind(drawings_part_t::kind);
}

xml_part_t* worktable_part_t::create_child_part(std::string_view relationship_type, const char* read_id)
{
    // A worktable has one drawing, which holds all its pictures.
    if (relationship_type == part_constants_of(drawings_part_t::kind).relationship_type)
        if (xml_part_t* drawing = get_drawings_part())
            return drawing;
    return xml_part_t::create_child_part(relationship_type, read_id);
}

void worktable_part_t::add_sub_part(std::unique_ptr<xml_part_t> part, bool)
{
    if (!part)
        return;
    // The page setup names the printer settings by relationship id, wherever the part hangs.
    if (part->relationship_type_constant() ==
        std::string_view(part_constants_of(spreadsheet_printer_settings_part_t::kind).relationship_type))
        worktable().get_worksheet__()->data().setup.printer_settings = part.get();
    xml_part_t::add_sub_part(std::move(part), false);
}

xml_part_t::serial_number_t worktable_part_t::get_child_sn(const xml_part_t& child, const part_order_t* order) const
{
    // A worktable holds one drawing and one comments part, so the sheet's position numbers
    // them; any other kind may come several times under one sheet and takes the overall count.
    const int child_kind = child.get_kind();
    if (child_kind != drawings_part_t::kind && child_kind != worktable_comments_part::kind)
        return xml_part_t::get_child_sn(child, order);
    const workbook_t* workbook = get_workbook();
    const std::int64_t position = workbook->get_worksheet_index(worktable().get_worksheet__());
    return {static_cast<std::uint32_t>(position < 0 ? 0 : position), true};
}

void worktable_part_t::drop_filters_of(const std::set<std::string, std::less<>>& caches,
                                       std::span<shown_filters_part_t* const> parts)
{
    shown_filters_part_t::names_t slicers;
    shown_filters_part_t::names_t timelines;
    std::vector<const xml_part_t*> unused;
    for (shown_filters_part_t* shown : parts) {
        shown_filters_part_t::names_t& taken = shown->get_kind() == time_line_part_t::kind ? timelines : slicers;
        if (!shown->drop_entries_of(caches, taken))
            continue;
        if (*shown->get_original_read_id())
            m_dropped_read_ids.emplace_back(shown->get_original_read_id());
        unused.push_back(shown);
    }
    for (const xml_part_t* part : unused)
        erase_subpart(part);
    if (slicers.empty() && timelines.empty())
        return;
    xml_part_t* drawing = get_drawings_part();
    if (drawing && drawing->as<drawings_part_t>().drop_filter_anchors(slicers, timelines) && drawing->empty())
        erase_subpart(drawing);
}

} // namespace xq
