/*
 * Answers the questions formulas ask about the document and its references to other workbooks.
 * References are filed in a registry as keys of document, sheet and grid, each with an id counted
 * down from next_key by add_ext_key and a range index that add_ext_ref fills. The contains queries
 * read deciding_data() rather than the own registry, so a document loaded as an external one is
 * answered from the registry reached through its access. load_all_ext_ref opens each distinct
 * named document once per call, and init or remove_all_ext_keys drop every key tied to a document.
 */
#include "xqsheet/core/components/include/xml_doc_access.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/document/external_document.h"
#include "xqsheet/document/xml_document.h"

namespace xq {

namespace {

// The strings are copied so the key outlives the views it was built from; an empty document, sheet
// or grid stays part of the key.
ref_key key_of(std::string_view document, std::string_view sheet, std::string_view grid)
{
    return {std::string(document), std::string(sheet), std::string(grid)};
}

// The range index of a known key, or null.
const mta::range_index_core* ranges_of(const ext_registry_data& data, std::string_view document,
                                       std::string_view sheet, std::string_view grid)
{
    // Two lookups: the key gives an id, the id gives its range index, and a known key whose ranges
    // were cleared yields null like an unknown key.
    const std::int32_t* id = data.keys.find(key_of(document, sheet, grid));
    if (!id)
        return nullptr;
    const auto found = data.ranges.find(*id);
    return found == data.ranges.end() ? nullptr : &found->second;
}

bool overlaps(const mta::range_index_core* ranges, const range_t& range)
{
    // Every overlap is visited, not just the first; a null index, as for an unknown key, overlaps
    // nothing.
    bool found = false;
    if (ranges)
        ranges->for_each_overlap(range, [&](const range_t&, std::size_t) { found = true; });
    return found;
}

} // namespace

xml_doc_access::xml_doc_access(xml_document_t& document)
    : m_document(document), m_deciding(&m_registry)
{
    // An external document takes the registry reached through its access instead of the own one,
    // so queries made while reading it are decided there.
    if (const auto* external = dynamic_cast<const external_document_t*>(&document))
        m_deciding = &external->access().registry();
}

xml_doc_access::~xml_doc_access() = default;

// The document's mode, fixed at A1: the workbook's own A1/R1C1 setting does not enter.
std::int32_t xml_doc_access::get_ref_mode() const
{
    return m_document.get_ref_mode();
}

std::string_view xml_doc_access::get_group_name(std::int32_t table_id) const
{
    return m_document.get_worksheet_name(table_id);
}

std::int64_t xml_doc_access::get_sheet_position(std::int32_t table_id) const
{
    return std::as_const(m_document).get_workbook()->get_worksheet_sn__(table_id);
}

// Structured references select no cells yet, whatever table they name.
range_set_t xml_doc_access::get_table_ref_range(const coord_t&, std::string_view, mta::tabledef_item_enum,
                                                std::string_view, std::string_view) const
{
    return {};
}

// Formulas count the links from 1 in the order the workbook lists them.
std::int32_t xml_doc_access::external_link_count() const
{
    const workbook_t* workbook = m_document.get_workbook();
    return workbook ? static_cast<std::int32_t>(workbook->external_links().size()) : 0;
}

void xml_doc_access::init()
{
    remove_all_ext_keys();
}

// Each named workbook is read once per call; one read before is replaced by a fresh read, as
// a document cannot be loaded over its own parts.
bool xml_doc_access::load_all_ext_ref()
{
    std::vector<std::string> done;
    // Keys with an empty document are skipped, and done keeps one read per file even when many
    // sheets or grids of it are listed.
    for (const auto& [key, id] : m_registry.get_data().keys) {
        const std::string& file = key.document;
        if (file.empty() || std::find(done.begin(), done.end(), file) != done.end())
            continue;
        done.push_back(file);
        std::unique_ptr<external_document_t> document;
        try {
            document = std::make_unique<external_document_t>(*this, file);
        } catch (const std::bad_alloc&) {
            return false;
        }
        document->load_ext_document();
        // Replacing in place keeps one entry per file name, so repeated calls do not grow the
        // list.
        auto earlier = std::find_if(m_external_documents.begin(), m_external_documents.end(),
                                    [&](const auto& loaded) { return loaded->name() == file; });
        if (earlier != m_external_documents.end())
            *earlier = std::move(document);
        else
            m_external_documents.push_back(std::move(document));
    }
    return true;
}

std::int32_t xml_doc_access::add_ext_key(std::string_view document, std::string_view sheet, std::string_view grid)
{
    ext_registry_data& data = m_registry.get_data();
    ref_key key = key_of(document, sheet, grid);
    // An existing key keeps its id, so registering the same reference twice yields one id and one
    // range index.
    if (const std::int32_t* id = data.keys.find(key))
        return *id;
    // Ids go down from next_key: with next_key at 0 the first new key gets -1 and the next -2.
    const std::int32_t id = --data.next_key;
    data.keys.insert(std::move(key), id);
    data.ranges.try_emplace(id);
    return id;
}

void xml_doc_access::add_ext_ref(std::int32_t id, const range_t& range)
{
    // An id that add_ext_key never returned, or one whose ranges were cleared, is ignored.
    auto found = m_registry.get_data().ranges.find(id);
    if (found != m_registry.get_data().ranges.end())
        found->second.insert(range);
}

bool xml_doc_access::contains_ext_group(std::string_view document, std::string_view sheet) const
{
    const ref_key_map& keys = deciding_data().keys;
    return std::any_of(keys.begin(), keys.end(),
                       [&](const auto& entry) { return entry.first.document == document && entry.first.sheet == sheet; });
}

bool xml_doc_access::contains_ext_key(std::string_view document, std::string_view sheet, std::string_view grid) const
{
    const std::int32_t* id = deciding_data().keys.find(key_of(document, sheet, grid));
    // A found key with id 0 counts as absent.
    return id && *id != 0;
}

bool xml_doc_access::contains_ext_range(std::string_view document, std::string_view sheet, std::string_view grid,
                                        const range_t& range) const
{
    return overlaps(ranges_of(deciding_data(), document, sheet, grid), range);
}

bool xml_doc_access::contains_ext_ref(std::string_view document, std::string_view sheet, std::string_view grid,
                                      const coord_t& cell) const
{
    return overlaps(ranges_of(deciding_data(), document, sheet, grid), range_t(cell.row, cell.col, cell.row, cell.col));
}

void xml_doc_access::remove_all_ext_keys()
{
    ext_registry_data& data = m_registry.get_data();
    // Only keys naming a document go, together with their entry in key_values; keys without one
    // survive.
    data.keys.erase_if([&](const ref_key_map::entry_t& entry) {
        if (entry.first.document.empty())
            return false;
        data.key_values.erase(entry.second);
        return true;
    });
    // The range indexes of every key, kept ones included, are emptied.
    data.ranges.clear();
    // Keys without a document stay with their ids; new ids go below them, never onto them.
    data.next_key = 0;
    // Example: kept ids -1 and -3 leave next_key at -3, so the next add_ext_key gives -4; with no
    // keys left it stays 0.
    for (const auto& [key, id] : data.keys)
        data.next_key = std::min(data.next_key, id);
}

} // namespace xq
