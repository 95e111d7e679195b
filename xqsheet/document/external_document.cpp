/*
 * Loads an external workbook through the ordinary document load, with a flag set before each load
 * deciding how far that load goes. During the load, create_main_part makes only the workbook part,
 * links it to this document and tells it whether to follow its relationships. The sheet and grid
 * checks ask the access's registry, keyed by this workbook's name.
 */
#include "xqsheet/document/external_document.h"

#include <utility>

#include "common/include/general_error.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/xml_doc_access.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

std::string_view or_empty(const char* text)
{
    // Null becomes an empty view, so the registry lookups get an empty name instead of a null
    // pointer.
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

external_document_t::external_document_t(xml_doc_access& access, std::string file_name) : m_access(access)
{
    set_file_name_(std::move(file_name));
}

external_document_t::~external_document_t() = default;

void external_document_t::load_ext_workbook()
{
    // The flag must be set before load_, because create_main_part reads it during the load.
    m_workbook_only = true;
    load_();
}

void external_document_t::load_ext_document()
{
    m_workbook_only = false;
    load_();
    // Only the full load marks the document loaded, and only when load_ returns without throwing.
    m_loaded = true;
}

// A second read would meet the parts of the first; the access reloads with a fresh document.
void external_document_t::load_()
{
    if (get_workbook_part())
        throw loading_error("The external workbook is already loaded: " + name());
    const std::string path = name();
    load(path.c_str(), true);
}

xml_part_t* external_document_t::create_main_part(std::string_view relationship_type)
{
    // A second call hands back the existing workbook part rather than creating another.
    if (get_workbook_part())
        return get_workbook_part();
    // Any main part other than a workbook is refused with null.
    if (part_container::which_part(relationship_type) != workbook_part_t::kind)
        return nullptr;
    xml_part_t* part = create_root_part_(relationship_type, false);
    get_workbook()->set_external_document(this);
    // Relationships are followed only for the full load; the false passed above skips the full
    // part load either way.
    part->set_follow_relationships(!m_workbook_only);
    return part;
}

bool external_document_t::contains_sheet(const char* sheet) const
{
    return m_access.contains_ext_group(name(), or_empty(sheet));
}

bool external_document_t::contains_grid(const char* sheet, const char* grid) const
{
    return m_access.contains_ext_key(name(), or_empty(sheet), or_empty(grid));
}

} // namespace xq
