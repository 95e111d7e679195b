#include "xqsheet/document/concrete_resolver/package_loader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/utf8_steps.h"
#include "common/include/xml/attribute_lookup.h"
#include "common/include/xml/xml_text_values.h"
#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/document/concrete_resolver/entry_reader.h"
#include "xqsheet/document/concrete_resolver/inflate_budget.h"
#include "xqsheet/document/concrete_resolver/opaque_part.h"
#include "xqsheet/document/concrete_resolver/package_names.h"
#include "xqsheet/document/xml_document.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/pass_through_part.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/parts/xml_namespaces.h"
#include "xqsheet/xml/xl_xml/assignment/part_readers.h"
#include "xqsheet/xml/xl_xml/content_type/content_type_table.h"
#include "xqsheet/xml/xl_xml/content_type/content_types.h"
#include "xqsheet/xml/xl_xml/writers/control_part_ids.h"

namespace xq {

namespace {

using xml::sxml::status_t;
using xml::sxml::xml_node_t;

constexpr const char* content_types_entry = "[Content_Types].xml";
constexpr const char* root_relationships_entry = "_rels/.rels";
constexpr std::string_view grid_entity_type = "application/vnd.openxmlformats-officedocument.spreadsheetml.grid-entity+xml";
constexpr int calc_chain_kind = 4;
constexpr std::size_t first_buffer_size = 8192;

// A byte-order mark is read as blanks; nothing else is converted, so UTF-16 fails in the parser.
void delete_bom(char* buffer, std::size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        std::memset(buffer, ' ', 3);
    else if (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))
        std::memset(buffer, ' ', 2);
}

const xml_node_t* top_of(const xml_node_t* node)
{
    if (!node)
        return nullptr;
    while (node->parent)
        node = node->parent;
    while (node->prev_sibling)
        node = node->prev_sibling;
    return node;
}

// The handler, except that a DOCTYPE node stops the parse and sets doctype.
xml::sxml::SXML_NODE_HANDLER stopping_at_doctype(const xml::sxml::SXML_NODE_HANDLER& handler, bool& doctype)
{
    return [&handler, &doctype](const xml_node_t* node) {
        if (node->type != xml::sxml::node_doctype)
            return handler(node);
        doctype = true;
        return xml::sxml::stop;
    };
}

// Gives the parser back the option bits it had when made, as the scope that changed them ends.
struct flags_restored {
    explicit flags_restored(xml::sxml::sxml_parser& parser) : parser(parser), flags(parser.flags()) {}
    ~flags_restored() { parser.set_flags(flags); }
    flags_restored(const flags_restored&) = delete;
    flags_restored& operator=(const flags_restored&) = delete;

    xml::sxml::sxml_parser& parser;
    const std::int32_t flags;
};

// The folder a child's name starts from: the worktable has no entry of its own, its folder
// constant leads from its worksheet's folder.
std::string folder_below(const xml_part_t& parent, const std::string& parent_entry)
{
    if (parent.get_kind() != worktable_part_t::kind)
        return std::string(folder_of(parent_entry));
    return std::string(folder_of(resolve_target(parent_entry, std::string(parent.target_path_constant()) + "/x")));
}

} // namespace

package_loader::package_loader(xml_document_t& document, std::uint32_t parser_options)
    : m_document(document),
      // DOCTYPE nodes are asked for so that a part declaring one can be refused.
      m_parser(static_cast<std::int32_t>(parser_options | xml::sxml::doctype_node)),
      m_limits(get_load_limits())
{
}

package_loader::~package_loader() = default;

void package_loader::load(const char* path)
{
    m_archive.open_zip_file(path);
    std::error_code error;
    const std::uintmax_t archive_size = std::filesystem::file_size(path, error);
    m_budget = std::make_unique<inflate_budget>(m_limits, error ? 0 : archive_size);
    index_entries__();
    // The content-types tree lives only while parts are looked up, also when the load fails.
    struct release_types {
        xml::content_types_t& types;
        ~release_types() { types.release_nodes(); }
    } release{m_document.content_types()};
    get_content_types__();
    load_referenced_parts__(nullptr, std::string(), 0);
    m_archive.close_zip_file();
}

void package_loader::index_entries__()
{
    std::unordered_set<std::string_view> seen;
    for (const auto& entry : m_archive.entries()) {
        if (!seen.insert(entry.name).second)
            throw loading_error("Duplicate entry in the package: " + entry.name);
        // Any other name never stands for a part, so it is neither read nor written back.
        if (is_part_name(entry.name)) {
            m_part_names.insert(entry.name);
            m_folded_names.emplace(folded_part_name(entry.name), entry.name);
        }
    }
}

void package_loader::get_content_types__()
{
    const std::string_view types_entry = find_entry__(content_types_entry);
    if (types_entry.empty())
        throw loading_error("no content types in data file.");
    // Only a "grid-entity" Override, when it is the last one, makes the package format 1.
    m_document.set_file_format(file_format_enum::standard_package);
    const xml_node_t* root = nullptr;
    try {
        root = parse_entry__(std::string(types_entry),
                             [this](const xml_node_t* node) { return assign_node_for_content_type__(node); });
    } catch (const xml::sxml::parsing_error& e) {
        throw xml::sxml::parsing_error(e, types_entry);
    }
    xml::content_types_t& types = m_document.content_types();
    types.take_nodes_mem(m_parser.shift_nodes_out());
    types.set_root(root);
    for (const xml_node_t* child = root ? root->first_child : nullptr; child; child = child->next_sibling) {
        // An entry without a type does not end the search: it is not indexed.
        const char* type = get_attr_value("ContentType", child->first_attribute);
        if (!type)
            continue;
        if (const char* name = get_attr_value("PartName", child->first_attribute); name && *name)
            m_override_types.emplace(folded_part_name(name + 1), type);
        if (const char* extension = get_attr_value("Extension", child->first_attribute))
            m_default_types.emplace(folded_part_name(extension), type);
    }
}

const char* package_loader::get_type__(const std::string& entry) const
{
    if (auto it = m_override_types.find(folded_part_name(entry)); it != m_override_types.end())
        return it->second;
    const std::string_view extension = xml::extension_of(entry);
    if (extension.empty())
        return nullptr;
    auto it = m_default_types.find(folded_part_name(extension));
    return it == m_default_types.end() ? nullptr : it->second;
}

status_t package_loader::assign_node_for_content_type__(const xml_node_t* node)
{
    if (node->type != xml::sxml::node_element || !element_is(node, "Override", ns::content_types))
        return xml::sxml::leave;
    const char* type = get_attr_value("ContentType", node->first_attribute);
    if (!type)
        return xml::sxml::error;
    m_document.set_file_format(type == grid_entity_type ? file_format_enum::grid_entity
                                                        : file_format_enum::standard_package);
    return xml::sxml::leave;
}

void package_loader::load_referenced_parts__(xml_part_t* source, const std::string& source_entry, std::uint32_t depth)
{
    if (depth > m_limits.max_depth)
        throw loading_error("The parts of the package are nested too deeply.");
    if (!source) {
        get_relationships__(nullptr, root_relationships_entry);
        const part_container& root = m_document.root_container();
        if (root.rels_items().empty())
            throw loading_error("Missing main relationship file.");
        if (!root.has_main_part())
            throw loading_error("Missing main part in file.");
    }
    const part_container& records = source ? source->get_part_container() : m_document.root_container();
    for (std::size_t i = 0; i < records.rels_items().size(); ++i) {
        const relationship_t record = records.rels_items()[i];
        load_record__(source, source_entry, record, depth);
    }
}

void package_loader::load_record__(xml_part_t* source, const std::string& source_entry, const relationship_t& record,
                                   std::uint32_t depth)
{
    if (!record.internal)
        return;
    // The calculation chain is rebuilt by the programs that need it; it is never carried.
    if (source && source->get_kind() == workbook_part_t::kind && record.type == part_constants_of(calc_chain_kind).relationship_type)
        return;
    // A fragment ("#Sheet3!A1") is a place in this workbook, not a part: the record stays with
    // its source for the link that refers to it.
    if (record.target.starts_with('#'))
        return;
    const std::string rels = source ? relationships_entry_of(source_entry) : root_relationships_entry;
    // What referred to a part skipped loads without it, as it would without the reference.
    const auto skip = [&](const char* why) {
        runtime_message::get().add_msg("The part " + record.target + " named in " + rels + " " + why +
                                       ": the reference is skipped.");
    };
    const std::string entry = get_filename_in_zip__(source_entry, record.target);
    if (entry.empty()) {
        if (!source && record.type == part_constants_of(workbook_part_t::kind).relationship_type)
            throw loading_error("The workbook part " + record.target + " named in " + rels + " is not in the package.");
        return skip("is not in the package");
    }

    // The content types and relationships parts describe the package; they are not parts of it.
    if (!is_reusable_part_name(entry))
        return skip("is an entry of the package's own");

    // A sheet's part is read as that sheet, whatever part below names it first; the workbook
    // naming it twice is refused below.
    if (const auto sheet = m_sheet_entries.find(entry); sheet != m_sheet_entries.end() && sheet->second != source)
        return skip("is a sheet of the workbook");

    // An entry is read and followed once. Bytes may stand for several parts of one type; a
    // parsed part its own parent reaches again as the same kind is an error. Reached again
    // elsewhere as what it is (a pivot cache from its pivot table), it needs nothing more, but for
    // a legacy drawing another sheet names too: it is read again as that sheet's own, so that
    // each sheet's comments keep their notes in a drawing of the sheet. Reached as another kind
    // (a control's binary that is the workbook, the control itself or its sheet's legacy
    // drawing), by any parent, it cannot be that part too.
    const loaded_part_t* earlier = already_loaded__(entry);
    const bool same_type = earlier && record.type == earlier->part->relationship_type_constant();
    const bool read_again = same_type && !earlier->raw && earlier->source != source && source &&
                            source->get_kind() == worksheet_part_t::kind &&
                            earlier->part->get_kind() == vml_drawing_part::kind;
    if (earlier && !read_again && !(earlier->raw && same_type)) {
        if (!same_type)
            return skip("is read as a part of another kind");
        if (earlier->source == source)
            throw loading_error("The part " + entry + " is referenced more than once.");
        return;
    }
    if (++m_part_count > m_limits.max_parts)
        throw loading_error("Too many parts in the package.");

    xml_part_t* part = create_part__(source, source_entry, record, entry);
    // None for a light load that does not take this kind; a single kind gives the part it has.
    if (!part || m_read_parts.contains(part))
        return;
    part->set_read_id(record.id);
    part->set_original_read_id(record.id.c_str());
    part->set_target(entry);
    // The copy is saved under a name of its own.
    part->set_loaded_name(read_again ? std::string() : entry);
    m_read_parts.insert(part);

    if (earlier && !read_again) {
        part->share_data_of(*earlier->part);
        part->set_content_type(earlier->part->get_content_type());
        part->set_file_extension(earlier->part->file_extension());
        part->set_from(*earlier->part);
        if (source)
            source->handle_readin_subpart(*part);
        return;
    }
    get_relationships__(part, entry);
    const bool raw = get_part__(*part, entry);
    if (part->get_kind() == workbook_part_t::kind)
        reserve_sheet_entries__(*part, entry);
    if (source)
        source->handle_readin_subpart(*part);
    m_loaded_parts.emplace(entry, loaded_part_t{part, source, raw});
    if (part->follow_relationships())
        load_referenced_parts__(part, entry, depth + 1);
    if (raw)
        drop_unkept_ids__(*part, entry);
}

void package_loader::drop_unkept_ids__(xml_part_t& part, const std::string& entry)
{
    // Only XML names relationships, and only a full load follows them all. Bytes in UTF-16 are
    // read as the UTF-8 text they hold, which the markup written anew is in.
    if (!part.full_load() || !xml::is_xml_type(part.get_content_type()))
        return;
    const part_bytes& bytes = part.get_data();
    const std::optional<std::string> decoded = utf8_of_utf16(std::string_view(bytes.data(), bytes.size()));
    const std::string_view text = decoded ? std::string_view(*decoded) : std::string_view(bytes.data(), bytes.size());
    if (!may_name_relationships(text))
        return;
    const saved_ids_t ids = kept_ids_of(part);
    // A first pass keeps no tree: nearly every part names only what it keeps, and some are large.
    bool unkept = false;
    const auto find_unkept = [&ids, &unkept](const xml_node_t* node) {
        unkept = names_unkept_id(ids, *node);
        return unkept ? xml::sxml::stop : xml::sxml::erase;
    };
    const xml_node_t* document = nullptr;
    try {
        parse_kept_bytes__(text, entry, find_unkept);
        if (!unkept)
            return;
        document = kept_document_element(
            parse_kept_bytes__(text, entry, [](const xml_node_t*) { return xml::sxml::leave; }));
    } catch (const xml::sxml::parsing_error&) {
        // Bytes no reader can parse name nothing it could follow: they stay as read.
        return;
    }
    if (!document)
        return;
    const std::optional<std::string> markup = markup_naming_kept_ids(ids, *document);
    if (!markup)
        return;
    // Parts reached again from this entry (the part naming itself) hold its bytes too: they take
    // the new markup with it, or the save would write them as a second entry.
    std::vector<xml_part_t*> sharers;
    part.for_each_sharer([&sharers](xml_part_t& sharer) { sharers.push_back(&sharer); });
    std::memcpy(part.alloc_data_buffer(markup->size()), markup->data(), markup->size());
    for (xml_part_t* sharer : sharers)
        sharer->share_data(part.get_data());
}

const xml_node_t* package_loader::parse_kept_bytes__(std::string_view text, const std::string& entry,
                                                     const xml::sxml::SXML_NODE_HANDLER& handler)
{
    // Text between elements is kept, so that markup written again loses none of it. A part
    // declaring a DTD was kept as read, never parsed: it stays so.
    const flags_restored restore(m_parser);
    m_parser.set_flags(restore.flags | xml::sxml::keep_mixed_text);
    m_parser.init();
    std::uint64_t offset = 0;
    const auto read = [text, &offset](char* buffer, std::size_t room) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(room, text.size() - offset));
        std::memcpy(buffer, text.data() + offset, count);
        if (offset == 0)
            delete_bom(buffer, count);
        offset += count;
        return count;
    };
    bool doctype = false;
    const xml::sxml::SXML_NODE_HANDLER guarded = stopping_at_doctype(handler, doctype);
    xml_node_t* current = nullptr;
    m_parser.parse_stream(entry.c_str(), read, current, guarded, first_buffer_size);
    return doctype ? nullptr : top_of(current);
}

xml_part_t* package_loader::create_part__(xml_part_t* source, const std::string& source_entry,
                                          const relationship_t& record, const std::string& entry)
{
    const int kind = part_container::which_part(record.type);
    if (!source) {
        if (kind != 0)
            return m_document.create_main_part(record.type);
        auto part = std::make_unique<opaque_part_t>(nullptr, record.type, entry, std::string_view());
        xml_part_t* made = part.get();
        m_document.root_container().add_existing_part(std::move(part), false);
        return made;
    }
    // The saved worksheet lists its worktable's children, so what it refers to goes there.
    const bool to_worktable = source->get_kind() == worksheet_part_t::kind &&
                              m_document.get_file_format() == file_format_enum::standard_package;
    // Only kinds the tables allow below their parent are built as such; the rest (a picture
    // below a VML drawing, any child of a part of no kind) and unknown types anywhere are kept
    // as they are.
    const int parent_kind = to_worktable ? worktable_part_t::kind : source->get_kind();
    if (kind != 0 && parent_kind > 0 && part_container::belong_to(kind, parent_kind))
        return source->create_child_part(record.type, record.id.c_str());
    if (!source->full_load())
        return nullptr;

    xml_part_t* parent = source;
    if (to_worktable)
        if (xml_part_t* worktable = source->as<worksheet_part_t>().get_alone_worktable_part__())
            parent = worktable;
    auto part = std::make_unique<opaque_part_t>(parent, record.type, entry, folder_below(*parent, source_entry));
    xml_part_t* made = part.get();
    parent->add_sub_part(std::move(part), false);
    return made;
}

void package_loader::reserve_sheet_entries__(xml_part_t& workbook, const std::string& workbook_entry)
{
    const std::vector<Sheet>& sheets = workbook.as<workbook_part_t>().workbook().data().sheets;
    std::unordered_set<std::string_view> listed;
    for (const Sheet& sheet : sheets)
        if (!sheet.r_id.empty())
            listed.insert(sheet.r_id);
    for (const relationship_t& record : workbook.rels_items()) {
        if (!record.internal || !listed.contains(record.id) || record.target.starts_with('#'))
            continue;
        // A target outside the package is reported when its record is loaded.
        std::string entry;
        try {
            entry = get_filename_in_zip__(workbook_entry, record.target);
        } catch (const loading_error&) {
            continue;
        }
        if (!entry.empty())
            m_sheet_entries.try_emplace(std::move(entry), &workbook);
    }
}

void package_loader::get_relationships__(xml_part_t* part, const std::string& entry)
{
    const std::string rels(find_entry__(part ? relationships_entry_of(entry) : entry));
    if (!rels.empty()) {
        part_container& container = part ? part->get_part_container() : m_document.root_container();
        try {
            parse_entry__(rels, [&container](const xml_node_t* node) {
                return container.assign_node_for_relationships(node);
            });
        } catch (const xml::sxml::parsing_error& e) {
            throw loading_error("Invalid relationships file " + rels + ": " + e.what());
        }
        if (container.rels_items().size() > m_limits.max_parts)
            throw loading_error("Too many parts in the package.");
    }
    if (part)
        part->reorder_subparts(false);
}

bool package_loader::get_part__(xml_part_t& part, const std::string& entry)
{
    const char* type = get_type__(entry);
    if (!type)
        throw loading_error("Cannot find the content type of " + entry);
    const char* fixed = part.content_type_constant();
    if (fixed && std::strcmp(fixed, type) != 0)
        throw loading_error("The content type of " + entry + " does not match: " + type);
    if (!fixed)
        part.set_content_type(type);

    const xml::content_type_pr* known = xml::find_content_type(type);
    // A type the table does not know is carried as bytes by the classes whose type depends on
    // the file (an "image/jpg" picture); a class with a fixed type would parse, and needs it known.
    // A drawing is read only below a worktable; anywhere else (a chartsheet's) it is kept whole.
    const bool raw = !part.get_component() || (known ? known->open_mode != 0 : !fixed) ||
                     (part.get_kind() == drawings_part_t::kind && part.get_parent_type() != worktable_part_t::kind);
    if (!known && !raw)
        xml::content_types_t::get_open_mode(type);
    if (known && known->extension)
        part.set_file_extension(known->extension);
    else if (raw)
        part.set_file_extension(xml::extension_of(entry));
    else
        part.set_file_extension(xml::content_types_t::get_extension(type));

    if (raw) {
        read_raw__(part, entry);
        return true;
    }
    const xml_node_t* root = nullptr;
    // The reader of the part's kind takes its nodes for this one parse.
    struct reading {
        xml_part_t& part;
        ~reading() { part.set_reader(nullptr); }
    } read{part};
    part.set_reader(create_part_reader(part));
    const auto assign = [&part](const xml_node_t* node) { return part.assign_node(node); };
    if (part.get_kind() == vml_drawing_part::kind) {
        root = parse_legacy_drawing__(part, entry, assign);
        if (!root && !part.get_data().empty())
            return true;
    } else {
        try {
            root = parse_entry__(entry, assign);
        } catch (const xml::sxml::parsing_error& e) {
            throw xml::sxml::parsing_error(e, entry);
        }
    }
    if (root)
        part.keep_nodes(m_parser.shift_nodes_out(), root);
    return false;
}

const xml_node_t* package_loader::parse_legacy_drawing__(xml_part_t& part, const std::string& entry,
                                                        const xml::sxml::SXML_NODE_HANDLER& handler)
{
    // The text boxes of a legacy drawing hold HTML: text between elements is kept, and a drawing
    // that is not well-formed only for an unclosed "<br>", as writers leave it, is read again
    // taking it as empty. Anything else is kept as it is rather than refusing the workbook.
    vml_drawing_t& drawing = part.as<vml_drawing_part>().drawing();
    const flags_restored restore(m_parser);
    const std::int32_t flags = restore.flags;
    try {
        m_parser.set_flags(flags | xml::sxml::keep_mixed_text);
        return parse_entry__(entry, handler);
    } catch (const xml::sxml::parsing_error&) {
        // Notes recorded before the fault point into the tree the parse left.
        drawing.clear_shapes__();
    }
    try {
        m_parser.set_flags(flags | xml::sxml::keep_mixed_text | xml::sxml::html_line_breaks);
        return parse_entry__(entry, handler);
    } catch (const xml::sxml::parsing_error& e) {
        drawing.clear_shapes__();
        runtime_message::get().add_msg(entry + " is not well-formed XML and is kept as it is: " + e.what());
    }
    read_raw__(part, entry);
    return nullptr;
}

void package_loader::read_raw__(xml_part_t& part, const std::string& entry)
{
    entry_reader reader(m_archive, entry, m_limits, *m_budget);
    reader.check_raw_size();
    const std::uint64_t size = reader.declared_size();
    reader.read_all(part.alloc_data_buffer(size), size);
}

const xml_node_t* package_loader::parse_entry__(const std::string& entry, const xml::sxml::SXML_NODE_HANDLER& handler)
{
    m_parser.init();
    entry_reader reader(m_archive, entry, m_limits, *m_budget);
    bool doctype = false;
    const xml::sxml::SXML_NODE_HANDLER guarded = stopping_at_doctype(handler, doctype);

    std::vector<char> buffer(first_buffer_size);
    xml_node_t* current = nullptr;
    std::size_t have = 0;
    std::size_t tail = 0;
    bool first = true;
    bool eof = false;
    while (!eof) {
        // Only full buffers are parsed, so that a long construct is not rescanned for every piece.
        while (have < buffer.size() && !eof) {
            const std::size_t got = reader.read(buffer.data() + have, buffer.size() - have);
            eof = got == 0;
            have += got;
        }
        if (have == 0)
            break;
        if (first) {
            delete_bom(buffer.data(), have);
            first = false;
        }
        if (!m_parser.parse(entry.c_str(), buffer.data(), have, tail, current, guarded)) {
            if (doctype)
                throw loading_error("DTD is not allowed in " + entry + ".");
            return top_of(current);
        }
        // One construct fills the whole buffer: it grows, up to the limit of one construct.
        if (tail == have && !eof) {
            if (buffer.size() * 2 > m_limits.max_construct)
                throw loading_error("XML text too long in " + entry);
            buffer.resize(buffer.size() * 2);
        }
        std::memmove(buffer.data(), buffer.data() + (have - tail), tail);
        have = tail;
    }
    m_parser.parse(entry.c_str(), nullptr, 0, tail, current, guarded);
    return top_of(current);
}

std::string package_loader::get_filename_in_zip__(std::string_view source, std::string_view target) const
{
    if (target.empty())
        return {};
    const std::string name = resolve_target(source, target);
    // A name matches only an entry that really is a part name.
    return is_part_name(name) ? std::string(find_entry__(name)) : std::string();
}

std::string_view package_loader::find_entry__(std::string_view name) const
{
    if (const auto exact = m_part_names.find(name); exact != m_part_names.end())
        return *exact;
    const auto folded = m_folded_names.find(folded_part_name(name));
    return folded == m_folded_names.end() ? std::string_view() : folded->second;
}

const package_loader::loaded_part_t* package_loader::already_loaded__(const std::string& entry) const
{
    auto it = m_loaded_parts.find(entry);
    return it == m_loaded_parts.end() ? nullptr : &it->second;
}

} // namespace xq
