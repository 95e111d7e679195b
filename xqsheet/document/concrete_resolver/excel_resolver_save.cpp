#include "xqsheet/document/concrete_resolver/excel_resolver.h"

#include <algorithm>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "xqsheet/document/concrete_resolver/package_names.h"
#include "xqsheet/document/xml_document.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/output_handler.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/content_type/content_type_table.h"
#include "xqsheet/xml/xl_xml/content_type/content_types.h"
#include "xqsheet/xml/xl_xml/writers/part_writers.h"
#include "xqsheet/xml/xl_xml/writers/relationships_xml.h"

namespace xq {

namespace {

constexpr std::string_view root_relationships = "_rels/.rels";
constexpr std::string_view content_types_entry = "[Content_Types].xml";

// A part carried as bytes: the library does not read its XML, so the relationship ids inside
// those bytes are the ones it was loaded with.
bool is_raw(const xml_part_t& part)
{
    return !part.get_data().empty() || !part.get_component();
}

// Nothing is written for a record that names no part but the record itself.
bool has_external_records(const xml_part_t& part)
{
    return std::any_of(part.rels_items().begin(), part.rels_items().end(),
                       [](const relationship_t& record) { return record.names_no_part(); });
}

// The parts written below a part, which are also the ones its relationships file lists. A
// worktable is never written itself: the first one stands for its children, and ends the list.
std::vector<xml_part_t*> children_to_save(const xml_part_t& part)
{
    std::vector<xml_part_t*> children;
    for (const auto& child : part.get_child_parts()) {
        if (child->get_kind() != worktable_part_t::kind) {
            children.push_back(child.get());
            continue;
        }
        for (const auto& grandchild : child->get_child_parts())
            children.push_back(grandchild.get());
        break;
    }
    return children;
}

// The extension of a part's entry, without the dot. A part carried as bytes whose type the
// table gives no extension keeps the one it was loaded with (a vbaProject stays .bin).
std::string saved_extension(const xml_part_t& part)
{
    const char* own = part.target_file_extension_constant();
    std::string_view extension = own ? own : "";
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    const std::string_view type = part.get_content_type();
    const xml::content_type_pr* known = xml::find_content_type(type);
    if (is_raw(part)) {
        const std::string_view loaded = xml::extension_of(part.get_target());
        if ((!known || !known->extension) && !loaded.empty() && loaded.find('%') == std::string_view::npos)
            extension = loaded;
    }
    // A part made in code may carry a type without an extension: the table's keeps its Default.
    if (extension.empty() && known && known->extension)
        extension = known->extension;
    if (extension.empty() && xml::ends_in_plus_xml(type))
        extension = "xml";
    return std::string(extension);
}

// Children of a part carried as bytes keep the ids its bytes refer to; a child added since
// takes an id that neither they nor the part's external records use.
void keep_original_ids(xml_part_t& part)
{
    std::set<std::string, std::less<>> used;
    for (const relationship_t& record : part.rels_items())
        used.insert(record.id);
    for (const auto& child : part.get_child_parts())
        if (*child->get_original_read_id())
            used.insert(child->get_original_read_id());
    std::size_t number = 0;
    for (const auto& child : part.get_child_parts()) {
        if (*child->get_original_read_id()) {
            child->set_read_id(child->get_original_read_id());
            continue;
        }
        std::string id;
        do
            id = "rId" + std::to_string(++number);
        while (used.contains(id));
        used.insert(id);
        child->set_read_id(std::move(id));
    }
}

// Whether the part's kind may also be a child of a part of another kind than its parent's.
bool lives_below_other_parents(const xml_part_t& part)
{
    const int parent = part.get_parent_type();
    for (int kind = 1; kind <= last_part_kind; ++kind)
        if (kind != parent && part_container::belong_to(part.get_kind(), kind))
            return true;
    return false;
}

// The folder a new part of this kind is given, from its ancestors' folders. A kind that a part
// below the workbook also refers to has its folder relative to that deeper part ("../pivotCache"
// from a pivot table): referred to by the workbook itself, it takes the same folder below the
// workbook's, where it would otherwise climb out of it.
std::string part_folder(const xml_part_t& part)
{
    std::string above;
    const xml_part_t* top = &part;
    for (const xml_part_t* ancestor = part.get_parent(); ancestor; ancestor = ancestor->get_parent()) {
        above.insert(0, std::string(ancestor->target_path_constant()) + "/");
        top = ancestor;
    }
    std::string_view own = part.target_path_constant();
    std::string folder = above + std::string(own);
    if (top == &part || !lives_below_other_parents(part))
        return folder;
    std::string top_folder;
    std::string resolved;
    normalise_part_name(top->target_path_constant(), top_folder);
    normalise_part_name(folder, resolved);
    if (top_folder.empty() || resolved == top_folder || resolved.starts_with(top_folder + "/"))
        return folder;
    while (own.starts_with("../"))
        own.remove_prefix(3);
    return above + std::string(own);
}

} // namespace

void excel_resolver::save(const char* path)
{
    m_saved_parts.clear();
    m_saved_buffers.clear();
    m_order.reset();
    m_name_searches.clear();
    m_named_parts.clear();
    m_entry_names.clear();
    m_entry_names.insert(folded_part_name(content_types_entry));
    m_claimed_names.clear();
    claim_loaded_names__(m_document.root_container());
    m_archive.create_zip_file(path);
    m_document.content_types().clear();

    part_container& root = m_document.root_container();
    root.make_child_read_id();
    root.empty_relationships();
    // Top-level parts are named before "_rels/.rels" is written, so that it lists the names they
    // are saved under rather than the ones they were loaded from.
    std::vector<xml_part_t*> top;
    for (const auto& part : root)
        top.push_back(part.get());
    for (xml_part_t* part : top)
        if (part->get_read_id())
            name_part__(*part);
    save_relationship__(nullptr);
    for (xml_part_t* part : top) {
        number_children__(*part);
        save_part__(*part);
    }
    save_content_type__();
    m_archive.close_zip_file();
}

void excel_resolver::save_part__(xml_part_t& part)
{
    if (!part.get_read_id())
        return;
    if (const xml_part_t* same = already_saved__(part)) {
        if (same != &part)
            part.set_target(same->get_target());
        return;
    }
    if (part.get_parent())
        number_children__(part);
    const std::string name = name_part__(part);

    m_archive.add_file_to_zip(name);
    part.set_xml_writer([this, name](const char* bytes, std::uint32_t length) {
        m_archive.write_file_stream(name, bytes, length);
    });
    try {
        create_output_resolver(part, file_format_enum::standard_package);
        part.output();
        if (const std::uint64_t dropped = part.get_xml_writer()->dropped_characters())
            runtime_message::get().add_msg("The part " + name + " held " + std::to_string(dropped) +
                                           " characters that XML does not allow: they are left out.");
        m_saved_parts.insert(&part);
        if (!part.get_data().empty())
            m_saved_buffers.emplace(part.get_data().data(), &part);
        // Flushed here rather than by the writer's destructor, which cannot report a failure.
        part.get_xml_writer()->submit();
        part.release_xml_writer();
        m_archive.close_file_in_zip();

        if (!part.get_content_type().empty())
            m_document.content_types().register_part(name, part.get_content_type());

        const bool raw = is_raw(part);
        if (part.get_rels_size(file_format_enum::standard_package) != 0 || (raw && has_external_records(part)) ||
            (part.get_output_handler() && part.get_output_handler()->has_uncounted_rels())) {
            save_referenced_parts__(part);
            // Records of a parsed part are written again by its writer; those of a part carried
            // as bytes are only written back from here.
            if (!raw)
                part.rels_items().clear();
            save_relationship__(&part);
        }
    } catch (...) {
        part.empty_xml_writer_stream();
        part.release_xml_writer();
        part.release_output_handler();
        throw;
    }
    part.release_output_handler();
}

void excel_resolver::save_referenced_parts__(xml_part_t& part)
{
    for (xml_part_t* child : children_to_save(part)) {
        save_part__(*child);
        part.set_unsaved_subpart();
    }
}

xml_part_t* excel_resolver::already_saved__(const xml_part_t& part) const
{
    if (m_saved_parts.contains(&part))
        return const_cast<xml_part_t*>(&part);
    // Parts that were loaded from one entry share its bytes: one entry serves them all.
    if (part.get_data().empty())
        return nullptr;
    auto found = m_saved_buffers.find(part.get_data().data());
    return found == m_saved_buffers.end() ? nullptr : found->second;
}

std::string excel_resolver::generate_filename_in_zip__(const xml_part_t& part)
{
    std::string stem = part_folder(part);
    stem.append("/").append(part.target_constant());
    const std::string extension = saved_extension(part);

    std::uint64_t number = 0;
    if (part.is_multiple() && part.get_parent()) {
        if (!m_order) {
            m_order.emplace();
            part.get_workbook_part().collect_overall_order(*m_order);
        }
        number = std::uint64_t{part.get_parent()->get_child_sn(part, &*m_order).first} + 1;
    }
    // Names are only ever taken during a save, so a search from the same start resumes where
    // the last one ended: many parts of one stem cost no more than their number.
    std::uint64_t& resume = m_name_searches.try_emplace(stem + "." + extension + "#" + std::to_string(number), number)
                                .first->second;
    number = resume;
    for (;;) {
        std::string path = stem;
        if (number)
            path += std::to_string(number);
        if (!extension.empty())
            path.append(".").append(extension);
        // A folder that climbs above the package root (a top-level part of a kind whose folder
        // is relative to the workbook's) stays inside it.
        std::string name;
        normalise_part_name(path, name);
        const std::string folded = folded_part_name(name);
        if (!m_entry_names.contains(folded) && !m_claimed_names.contains(folded)) {
            resume = number;
            return name;
        }
        number = number ? number + 1 : 2;
    }
}

void excel_resolver::claim_loaded_names__(const part_container& parts)
{
    for (const auto& part : parts) {
        const std::string& loaded = part->loaded_name();
        if (!loaded.empty() && is_kept_part_name(loaded))
            m_claimed_names.try_emplace(folded_part_name(loaded), part.get());
        claim_loaded_names__(part->get_child_parts());
    }
}

std::string excel_resolver::kept_name__(const xml_part_t& part) const
{
    const std::string& loaded = part.loaded_name();
    if (loaded.empty())
        return {};
    const std::string folded = folded_part_name(loaded);
    const auto claim = m_claimed_names.find(folded);
    if (claim == m_claimed_names.end() || m_entry_names.contains(folded))
        return {};
    // Parts read from one entry hold its bytes together: whichever is written first takes it.
    const xml_part_t& holder = *claim->second;
    if (&holder != &part && (part.get_data().empty() || holder.get_data().data() != part.get_data().data()))
        return {};
    return loaded;
}

std::string excel_resolver::name_part__(xml_part_t& part)
{
    if (m_named_parts.insert(&part).second) {
        std::string name = kept_name__(part);
        if (name.empty())
            name = generate_filename_in_zip__(part);
        part.set_target(name);
        m_entry_names.insert(folded_part_name(name));
    }
    return part.get_target();
}

void excel_resolver::number_children__(xml_part_t& part) const
{
    part.reorder_subparts(true);
    part.generate_child_read_id();
    if (is_raw(part))
        keep_original_ids(part);
}

void excel_resolver::save_relationship__(const xml_part_t* part)
{
    std::vector<relationship_t> records;
    std::string entry;
    if (!part) {
        entry = root_relationships;
        for (const auto& child : m_document.root_container())
            if (child->get_read_id())
                records.push_back({true, child->relationship_type_constant(), child->get_read_id(), child->get_target()});
    } else {
        entry = relationships_entry_of(part->get_target());
        for (const xml_part_t* child : children_to_save(*part))
            if (child->get_read_id())
                records.push_back({true, child->relationship_type_constant(), child->get_read_id(),
                                   relative_target(part->get_target(), child->get_target())});
        for (const relationship_t& record : part->rels_items())
            if (record.names_no_part())
                records.push_back(record);
    }
    if (!m_entry_names.insert(folded_part_name(entry)).second)
        throw xqsheet_error("Two entries of the saved package would be named " + entry + ".");
    write_entry__(entry, [&](xml::xml_writer& writer) {
        write_relationships_file(writer, records, part ? part->get_output_handler() : nullptr);
    });
}

void excel_resolver::save_content_type__()
{
    write_entry__(std::string(content_types_entry),
                  [&](xml::xml_writer& writer) { m_document.content_types().write(writer); });
}

void excel_resolver::write_entry__(const std::string& name, const std::function<void(xml::xml_writer&)>& write)
{
    m_archive.add_file_to_zip(name);
    xml::xml_writer writer([this, &name](const char* bytes, std::uint32_t length) {
        m_archive.write_file_stream(name, bytes, length);
    });
    write(writer);
    writer.submit();
    m_archive.close_file_in_zip();
}

} // namespace xq
