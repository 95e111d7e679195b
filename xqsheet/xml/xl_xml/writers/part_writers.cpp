#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/spreadsheet_printer_settings_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/xml/xl_xml/writers/drawings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/pivot_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/shared_string_table_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/spreadsheet_printer_settings_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/table_definition_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/vml_drawing_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/workbook_styles_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worksheet_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"
#include "xqsheet/xml/xl_xml/writers/worktable_part_xml.h"

// Each part kind's writer, chosen here so the part classes need not see the writers.
namespace xq {

void drawings_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<drawings_part_xml>(format, *this);
}

void pivot_table_part_t::create_output_resolver(file_format_enum format)
{
    // The writer empties the part's relationships, so it takes the part writable.
    if (format == file_format_enum::standard_package)
        set_output_handler(std::make_unique<pivot_table_part_xml>(*this));
}

void shared_string_table_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<shared_string_table_part_xml>(format, *this);
}

void spreadsheet_printer_settings_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<spreadsheet_printer_settings_part_xml>(format, *this);
}

void table_definition_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<table_definition_part_xml>(format, *this);
}

void vml_drawing_part::create_output_resolver(file_format_enum format)
{
    create_writer_<vml_drawing_part_xml>(format, *this);
}

void workbook_part_t::create_output_resolver(file_format_enum format)
{
    // The writer empties the part's relationships, so it takes the part writable.
    if (format == file_format_enum::standard_package)
        set_output_handler(std::make_unique<workbook_part_xml>(*this));
}

void workbook_styles_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<workbook_styles_part_xml>(format, *this);
}

void worksheet_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<worksheet_part_xml>(format, *this);
}

void worktable_comments_part::create_output_resolver(file_format_enum format)
{
    create_writer_<worktable_comments_part_xml>(format, *this);
}

void worktable_part_t::create_output_resolver(file_format_enum format)
{
    create_writer_<worktable_part_xml>(format, *this);
}

} // namespace xq
