/*
 * Keeps a worksheet_t component and decides where the sheet's related parts live. In a standard
 * package, new related parts other than worktables are created under the active worktable's part,
 * which is made on demand. Added parts whose parent type is a worktable are moved there too.
 * Relationship counts and read ids then treat the worktable's children as the sheet's own. In
 * other formats, parts stay on the sheet, and in a grid-entity package the first worktable part
 * added becomes the active worktable. A printer settings part is recorded in the worksheet's page
 * setup.
 */
#include "xqsheet/parts/internal/include/worksheet_part.h"

#include <string>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

worksheet_part_t::worksheet_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<worksheet_t>(*this));
}

worksheet_part_t::~worksheet_part_t() = default;

worksheet_t& worksheet_part_t::worksheet() const
{
    return static_cast<worksheet_t&>(*get_component());
}

workbook_t* worksheet_part_t::get_workbook__() const
{
    return get_workbook();
}

// Returns the first child of worktable kind, or null when the sheet has none.
worktable_part_t* worksheet_part_t::get_alone_worktable_part__() const
{
    for (const auto& child : get_child_parts())
        if (child->get_kind() == worktable_part_t::kind)
            return &child->as<worktable_part_t>();
    return nullptr;
}

bool worksheet_part_t::add_image(std::string_view, std::int32_t, std::int32_t, double) const noexcept
{
    return false;
}

bool worksheet_part_t::standard_package_() const
{
    return get_workbook()->get_file_format() == file_format_enum::standard_package;
}

xml_part_t& worksheet_part_t::active_worktable_part_()
{
    // A worksheet whose XML was empty or never read has no worktable yet.
    worktable_t* worktable = worksheet().get_active_worktable();
    if (!worktable)
        worktable = worksheet().add_worktable({});
    return worktable->part_();
}

xml_part_t* worksheet_part_t::create_child_part(std::string_view relationship_type, const char* read_id)
{
    // An external workbook is read for the tables a formula names; nothing names them yet.
    if (!full_load() && read_id)
        return nullptr;
    // In a standard package only worktables are created on the sheet itself; any other
    // relationship type goes to the active worktable's part, which is made if missing.
    const bool worktable_type = relationship_type == part_constants_of(worktable_part_t::kind).relationship_type;
    if (!standard_package_() || worktable_type)
        return xml_part_t::create_child_part(relationship_type, read_id);
    return active_worktable_part_().create_child_part(relationship_type, read_id);
}

void worksheet_part_t::add_sub_part(std::unique_ptr<xml_part_t> part, bool)
{
    if (!part)
        return;
    if (standard_package_() && part->get_parent_type() == worktable_part_t::kind) {
        xml_part_t& worktable_part = active_worktable_part_();
        // Reparented before the add, so the worktable part holds it as its own child; the flag
        // passed on is always false.
        part->set_parent(&worktable_part);
        worktable_part.add_sub_part(std::move(part), false);
        return;
    }
    worksheet_t& worksheet = this->worksheet();
    const std::string_view type = part->relationship_type_constant();
    // The raw pointer is taken before part is moved on below.
    if (type == part_constants_of(spreadsheet_printer_settings_part_t::kind).relationship_type)
        worksheet.data().setup.printer_settings = part.get();
    // A grid-entity package reads its worktables from their own parts; the first one carries
    // the sheet's cells.
    if (type == part_constants_of(worktable_part_t::kind).relationship_type && !worksheet.get_active_worktable() &&
        get_workbook()->get_file_format() == file_format_enum::grid_entity)
        worksheet.set_active_worktable__(&part->as<worktable_part_t>().worktable());
    xml_part_t::add_sub_part(std::move(part), false);
}

xml_part_t::serial_number_t worksheet_part_t::get_child_sn(const xml_part_t& child, const part_order_t* order) const
{
    if (child.relationship_type_constant() == std::string_view(part_constants_of(worktable_part_t::kind).relationship_type)) {
        // Every worktable takes serial number 0; the second value says whether the worksheet owns
        // that worktable.
        return {0, worksheet().owns_worktable(&child.as<worktable_part_t>().worktable())};
    }
    return xml_part_t::get_child_sn(child, order);
}

std::size_t worksheet_part_t::get_rels_size(file_format_enum format) const
{
    std::size_t count = get_child_parts().size();
    // Other formats count only the direct children.
    if (format != file_format_enum::standard_package)
        return count;
    // Example: a sheet with a printer settings part and a worktable holding three parts, and no
    // links, counts 2, then 2 - 1 + 3 = 4.
    count += worksheet().get_link_size();
    // The worktable is not listed itself; its children are.
    for (const auto& child : get_child_parts())
        if (child->get_kind() == worktable_part_t::kind)
            count = count - 1 + child->get_child_parts().size();
    return count;
}

void worksheet_part_t::generate_child_read_id()
{
    if (!standard_package_()) {
        xml_part_t::generate_child_read_id();
        return;
    }
    // One counter runs across both levels. Example: children printer settings, then a worktable
    // holding a drawing, an emptied table and a comments part, get rId1, rId2, no id, rId3.
    std::size_t number = 0;
    for (const auto& child : get_child_parts()) {
        if (child->get_kind() != worktable_part_t::kind) {
            child->set_read_id("rId" + std::to_string(++number));
            continue;
        }
        for (const auto& grandchild : child->get_child_parts()) {
            // A table part whose table is gone gets no id, so nothing saves or names it.
            if (grandchild->get_kind() == table_definition_part_t::kind && grandchild->empty()) {
                grandchild->set_read_id({});
                continue;
            }
            grandchild->set_read_id("rId" + std::to_string(++number));
        }
    }
}

} // namespace xq
