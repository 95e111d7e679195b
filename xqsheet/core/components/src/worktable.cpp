#include "xqsheet/core/components/include/worktable.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/a1.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/style_manager.h"
#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/xml_doc_access.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

// Binds each embedded object and its fallback copy to the parts they name, by the ids the parts
// were read under: one lookup each, however many objects the sheet holds.
void bind_ole_objects(std::vector<ole_object>& objects, const xml_part_t& part)
{
    if (objects.empty())
        return;
    std::unordered_map<std::string_view, const xml_part_t*> children;
    for (const auto& child : part.get_child_parts())
        if (*child->get_original_read_id())
            children.insert_or_assign(child->get_original_read_id(), child.get());
    const auto find = [&children](std::string_view id) -> const xml_part_t* {
        const auto found = children.find(id);
        return found == children.end() ? nullptr : found->second;
    };
    const auto bind = [&find](ole_object& object) {
        object.part = find(object.r_id);
        if (object.objectPr && object.objectPr->r_id != object.r_id)
            object.picture = find(object.objectPr->r_id);
    };
    for (ole_object& object : objects) {
        bind(object);
        if (object.fallback)
            bind(*object.fallback);
    }
}

} // namespace

worktable_t::worktable_t(xml_part_t& part)
    : component_base_t(part), mta::Table(Rect<int64_t>{}, Limits::get().last_row, Limits::get().last_col)
{
    // The registry groups the tables of one workbook under the workbook part's number.
    Register(part.get_parent()->get_sheet_id(), part.get_workbook_part().get_sheet_id());
    // A bare part tree has no document to answer for the table.
    if (xml_document_t* document = part.get_document())
        set_doc_model_access(new xml_doc_access(*document));
    get_tabledef_manager().set_drop_listener(
        [this](std::string_view name, std::int32_t id) { table_dropped_(name, id); });
    get_tabledef_manager().set_column_listener(
        [this](std::string_view name, mta::tabledef_t& table, const mta::column_change_t& change) {
            table_columns_changed_(name, table, change);
        });
}

worktable_t::~worktable_t() = default;

void worktable_t::take_read_styles__()
{
    workbook_style_t* styles = get_workbook_()->get_workbook_styles();
    if (std::unique_ptr<mta::style_sheet> sheet = styles ? styles->deliver() : nullptr)
        get_style_manager()->import_from(std::move(sheet));
}

void worktable_t::broadcast(context_t& context) const
{
    get_workbook_()->broadcast(context);
}

void worktable_t::update(context_t&) {}

bool worktable_t::after_loading__()
{
    bind_ole_objects(m_data.ole_objects, part_());
    // Looked up by id, the first record of an id winning: every link costs the same however
    // many the sheet holds.
    std::unordered_map<std::string_view, std::string_view> targets;
    if (!m_data.pending_hyperlinks.empty())
        for (const relationship_t& record : part_().rels_items())
            targets.emplace(record.id, record.target);
    for (auto& link : m_data.pending_hyperlinks) {
        bool external = false;
        std::string fragment;
        if (!link.r_id.empty()) {
            auto found = targets.find(link.r_id);
            // A broken link is dropped; the cell and the rest of the sheet stay.
            if (found == targets.end()) {
                runtime_message::get().add_msg("The hyperlink at " + to_a1(link.range.first.row, link.range.first.col) +
                                               " names the missing relationship " + link.r_id + ": it is skipped.");
                continue;
            }
            // A fragment target is a place in this workbook, as a location attribute would be.
            const std::string_view target = found->second;
            external = !target.starts_with('#');
            if (external)
                fragment = std::move(link.location);
            link.location = std::string(external ? target : target.substr(1));
        }
        if (set_hyperlink_(link.range, link.location, external)) {
            mta::table_hyperlink_manager& links = get_hyperlink_manager();
            links.set_display(links.size() - 1, link.display);
            links.set_tooltip(links.size() - 1, link.tooltip);
            links.set_fragment(links.size() - 1, fragment);
            links.keep_target_as_read(links.size() - 1);
        }
    }
    m_data.pending_hyperlinks.clear();
    // Validations and conditional formats hold formulas, which may name other sheets.
    if (m_data.validations || !m_data.conditional_formats.empty())
        may_refer_();
    tie_note_shapes__();
    return true;
}

void worktable_t::tie_note_shapes__()
{
    mta::utils::cell_comment& comments = get_comments();
    std::int32_t serial = 0;
    for (const vml_drawing_part* part : note_drawings()) {
        vml_drawing_t& drawing = part->drawing();
        serial = drawing.number_shapes_from__(serial);
        // The first note a cell's comment meets is its shape; another one for the same cell goes.
        for (const vml_drawing_t::shape_record& note : drawing.shapes()) {
            const std::int64_t row = std::int64_t{note.row} + 1;
            const std::int64_t col = std::int64_t{note.col} + 1;
            if (!valid_coord(row, col))
                continue;
            const auto r = static_cast<std::int32_t>(row);
            const auto c = static_cast<std::int32_t>(col);
            if (comments.richtext(r, c) && comments.shape(r, c) < 0)
                comments.tie_shape(r, c, note.serial, note.visible);
        }
    }
}

std::vector<const vml_drawing_part*> worktable_t::note_drawings() const
{
    const std::string& header_footer = m_data.legacy_drawing_hf_r_id;
    // A drawing named in both roles shows the notes too.
    bool header_footer_met = header_footer.empty() || header_footer == m_data.legacy_drawing_r_id;
    std::vector<const vml_drawing_part*> drawings;
    for (const auto& child : part_().get_child_parts()) {
        if (child->get_kind() != vml_drawing_part::kind)
            continue;
        if (!header_footer_met && header_footer == child->get_original_read_id()) {
            header_footer_met = true;
            continue;
        }
        drawings.push_back(&child->as<vml_drawing_part>());
    }
    return drawings;
}

void worktable_t::add_cells_raw__(const mta::imported_row_cells& row)
{
    set_imported_row_cells_(row);
}

std::string worktable_t::get_ext_shared_string(int32_t, int32_t) const
{
    return {};
}

worksheet_t* worktable_t::get_worksheet__() const
{
    return &part_().get_parent()->as<worksheet_part_t>().worksheet();
}

std::string_view worktable_t::get_group_name__() const
{
    return get_worksheet__()->get_name();
}

} // namespace xq
