/*
 * Runs a document's load and save: it finds a file's format from its archive entries, hands
 * standard packages to an excel_resolver and keeps the workbook part that the root creates.
 * get_file_format__ records the file name that the error messages quote. load resets the format
 * afterwards, so the state kept between calls is that name and any format save leaves set. CSV
 * load builds a blank workbook with one sheet and one table, and CSV save writes the active table
 * of the active sheet.
 */
#include "xqsheet/document/xml_document.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/include/general_error.h"
#include "common/include/runtime_message.h"
#include "common/include/xml/xml_text_values.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/document/concrete_resolver/excel_resolver.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/part.h"

namespace xq {

namespace {

// A package is read without data nodes and with its prefixes and closing tags checked.
constexpr std::uint32_t load_parser_options =
    xml::sxml::no_data_nodes | xml::sxml::validate_prefixes | xml::sxml::validate_closing_tags;

// The refusal of a path that gives no package, with the reason when it is not the file's content.
std::string unrecognized(const std::string& path)
{
    std::string message = "Unrecognized file type: " + path;
    if (path.empty())
        return message;
    std::error_code ec;
    // This overload of status does not throw; a path it cannot examine leaves the type unmatched
    // and the message without a reason.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        message += " (no such file)";
    else if (status.type() == std::filesystem::file_type::directory)
        message += " (a folder)";
    return message;
}

} // namespace

xml_document_t::xml_document_t() = default;

// The parts go before the content types, as a loaded tree may still refer to them.
xml_document_t::~xml_document_t() = default;

xml_part_t* xml_document_t::create_main_part(std::string_view relationship_type)
{
    return create_root_part_(relationship_type, true);
}

xml_part_t* xml_document_t::create_root_part_(std::string_view relationship_type, bool full_load)
{
    xml_part_t* part = m_root.create_part(nullptr, relationship_type, nullptr, full_load);
    // Only a part of the workbook kind becomes the document's workbook part; any other kind is
    // returned without being recorded.
    if (part && part->get_kind() == workbook_part_t::kind) {
        m_workbook_part = part;
        get_workbook()->set_document(this);
    }
    return part;
}

bool xml_document_t::create_blank_document()
{
    create_main_part(part_constants_of(workbook_part_t::kind).relationship_type);
    // An override may hand back another kind; there is then no workbook to furnish.
    if (!m_workbook_part)
        return false;
    workbook_t* workbook = get_workbook();
    if (!workbook->get_workbook_styles())
        workbook->add_workbook_styles_();
    // The shared string table is demanded for every blank workbook, while styles are added only
    // when missing.
    workbook->demand_shared_string_table__();
    return true;
}

file_format_enum xml_document_t::get_file_format__(const char* path) const
{
    // With no path, the format left by save answers, and no archive is opened.
    if (!path)
        return m_file_format;
    // The name is stored before the open, so a later refusal can quote it even when the archive
    // does not open.
    m_file_name = path;
    zip_archive archive;
    try {
        // An archive that fails to open counts as an unknown format here; get_archive_resolver__
        // then throws the refusal.
        archive.open_zip_file(path);
    } catch (const archive_error&) {
        return file_format_enum::unknown;
    }
    // Because this check comes first, an archive with both entries counts as a standard package.
    if (archive.contains("[Content_Types].xml"))
        return file_format_enum::standard_package;
    if (archive.contains("content.xml"))
        return file_format_enum::open_document;
    return file_format_enum::unknown;
}

std::unique_ptr<archive_resolver> xml_document_t::get_archive_resolver__(file_format_enum format)
{
    switch (format) {
    case file_format_enum::standard_package:
        return std::make_unique<excel_resolver>(*this, load_parser_options);
    case file_format_enum::grid_entity:
    case file_format_enum::open_document:
        return nullptr;
    default:
        // Any other format, unknown included, throws with the path and, where the file system
        // shows it, why no package was found.
        throw archive_error(unrecognized(m_file_name));
    }
}

void xml_document_t::load(const char* path, bool light)
{
    const file_format_enum format = get_file_format__(path);
    if (format == file_format_enum::open_document)
        throw archive_error("OpenDocument files are not supported: " + m_file_name);
    const std::unique_ptr<archive_resolver> resolver = get_archive_resolver__(format);
    resolver->load(path, light);
    // A load that created no workbook part skips the after-loading step.
    if (m_workbook_part)
        get_workbook()->after_loading__();
    // The reset makes a later format query without a path answer unknown.
    m_file_format = file_format_enum::unknown;
}

void xml_document_t::save(const char* path, file_format_enum format)
{
    m_file_format = format;
    // Other formats only record the format and write nothing, and because this returns before the
    // reset, the format stays set.
    if (format != file_format_enum::standard_package)
        return;
    excel_resolver resolver(*this, 0);
    resolver.save(path);
    m_file_format = file_format_enum::unknown;
}

bool xml_document_t::load_csv(std::string_view path, const mta::csv::csv_policy_t* policy)
{
    if (!create_blank_document())
        return false;
    worksheet_t* worksheet = get_workbook()->add_worksheet(std::string_view(), UINT64_MAX);
    if (!worksheet)
        return false;
    worktable_t* worktable = worksheet->add_worktable(Rect<std::int64_t>{0, 0, 0, 0});
    // Named after its sheet, as a loaded package names it: saving as CSV without a path uses it.
    worktable->set_name(worksheet->get_name());
    return worktable->load_csv(path, policy);
}

bool xml_document_t::save_to_csv(std::string_view path, const mta::csv::csv_policy_t* policy)
{
    // With no workbook part, no active sheet or no active table, the save is refused with a
    // message.
    const worksheet_t* worksheet = m_workbook_part ? get_workbook()->get_active_sheet() : nullptr;
    const worktable_t* worktable = worksheet ? worksheet->get_active_worktable() : nullptr;
    if (!worktable)
        return refuse("The type of the current active sheet is not \"worksheet\".");
    return worktable->save_to_csv(path, policy);
}

workbook_t* xml_document_t::get_workbook()
{
    // No check is made for a missing workbook part; load and save_to_csv test m_workbook_part
    // before calling this.
    return &m_workbook_part->as<workbook_part_t>().workbook();
}

const workbook_t* xml_document_t::get_workbook() const
{
    return &std::as_const(*m_workbook_part).as<workbook_part_t>().workbook();
}

std::string_view xml_document_t::get_worksheet_name(std::int32_t table_id) const
{
    const workbook_t* workbook = get_workbook();
    // A negative position means the table id names no sheet, and the result is then an empty name.
    const std::int64_t position = workbook->get_worksheet_sn__(table_id);
    const worksheet_t* worksheet = position < 0 ? nullptr : workbook->get_worksheet(static_cast<std::uint64_t>(position));
    return worksheet ? worksheet->get_name() : std::string_view();
}

xml::sxml::status_t xml_document_t::assign_node_for_relationships(const xml::sxml::xml_node_t* node)
{
    return m_root.assign_node_for_relationships(node);
}

} // namespace xq
