/*
 * Builds the concrete reader for each kind of component and hands it back owned through a base
 * reader type, so callers need only the factory declarations and the component, not the reader
 * classes. Each factory only constructs its reader and reads nothing itself.
 */
#include "xqsheet/core/components/include/component_reader.h"

#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worksheet.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worktable.h"
#include "xqsheet/xml/xl_xml/assignment/comments_reader.h"
#include "xqsheet/xml/xl_xml/assignment/drawing_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_strings_reader.h"
#include "xqsheet/xml/xl_xml/assignment/styles_reader.h"
#include "xqsheet/xml/xl_xml/assignment/table_definition_reader.h"
#include "xqsheet/xml/xl_xml/assignment/workbook_reader.h"

namespace xq {

component_reader_t::~component_reader_t() = default;

std::unique_ptr<workbook_reader_t> make_workbook_reader(workbook_t& workbook)
{
    return std::make_unique<assign_for_workbook_t>(workbook);
}

std::unique_ptr<component_reader_t> make_worksheet_reader(worksheet_t& worksheet)
{
    return std::make_unique<assign_for_worksheet_t>(worksheet);
}

std::unique_ptr<component_reader_t> make_worktable_reader(worktable_t& worktable)
{
    return std::make_unique<assign_for_worktable>(worktable);
}

// The table reader takes the worktable the table belongs to as well as the table itself.
std::unique_ptr<component_reader_t> make_table_definition_reader(table_definition_t& table, worktable_t& worktable)
{
    return std::make_unique<assign_for_table_definition>(table, worktable);
}

// The style sheet returned by get_style_sheet is dereferenced, so the styles must already hold a
// sheet when this is called.
std::unique_ptr<style_reader_t> make_workbook_style_reader(workbook_style_t& styles)
{
    return std::make_unique<assign_for_workbook_style_t>(*styles.get_style_sheet());
}

std::unique_ptr<component_reader_t> make_shared_string_reader(shared_string_table_t& strings)
{
    return std::make_unique<assign_for_shared_string_table_t>(strings);
}

std::unique_ptr<component_reader_t> make_drawings_reader(drawings_t& drawings)
{
    return std::make_unique<assign_for_drawings_t>(drawings);
}

// The comment reader is built on the worktable alone; no separate comment record is passed.
std::unique_ptr<component_reader_t> make_worktable_comment_reader(worktable_t& worktable)
{
    return std::make_unique<assign_for_worktable_comment>(worktable);
}

} // namespace xq
