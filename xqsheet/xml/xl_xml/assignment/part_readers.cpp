#include "xqsheet/xml/xl_xml/assignment/part_readers.h"

#include "common/include/xml/attribute_lookup.h"
#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/core/components/include/pivot_table.h"
#include "xqsheet/core/components/include/shared_string_table.h"
#include "xqsheet/core/components/include/table_definition.h"
#include "xqsheet/core/components/include/vml_drawing.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/core/components/include/workbook_style.h"
#include "xqsheet/core/components/include/worksheet.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/core/components/include/worktable_comment.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/image_part.h"
#include "xqsheet/parts/internal/include/pivot_table_part.h"
#include "xqsheet/parts/internal/include/shared_string_table_part.h"
#include "xqsheet/parts/internal/include/table_definition_part.h"
#include "xqsheet/parts/internal/include/vml_drawing_part.h"
#include "xqsheet/parts/internal/include/workbook_part.h"
#include "xqsheet/parts/internal/include/workbook_styles_part.h"
#include "xqsheet/parts/internal/include/worksheet_part.h"
#include "xqsheet/parts/internal/include/worktable_comments_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"
#include "xqsheet/parts/part.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worksheet.h"
#include "xqsheet/xml/xl_xml/assignment/assign_for_worktable.h"
#include "xqsheet/xml/xl_xml/assignment/comments_reader.h"
#include "xqsheet/xml/xl_xml/assignment/drawing_reader.h"
#include "xqsheet/xml/xl_xml/assignment/pivot_table_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_strings_reader.h"
#include "xqsheet/xml/xl_xml/assignment/styles_reader.h"
#include "xqsheet/xml/xl_xml/assignment/table_definition_reader.h"
#include "xqsheet/xml/xl_xml/assignment/vml_drawing_reader.h"
#include "xqsheet/xml/xl_xml/assignment/workbook_reader.h"

namespace xq {

component_reader_t::~component_reader_t() = default;

namespace {

using xml::sxml::status_t;
using xml::sxml::xml_node_t;

// The part's top-level element has closed: its parse is over.
bool ends_part(const xml_node_t* node) noexcept
{
    return node && node->type == xml::sxml::node_root && node->closed;
}

// The element directly below the top-level one on the node's chain of parents: the node itself
// when it is such an element or the top-level one; null for null.
const xml_node_t* top_level_child(const xml_node_t* node) noexcept
{
    if (!node || node->type == xml::sxml::node_root)
        return node;
    while (node->parent && node->parent->type != xml::sxml::node_root)
        node = node->parent;
    return node;
}

// Each reader below is made on the part's first node, so a part that is never parsed costs
// nothing, and released when the part's top-level element closes unless said otherwise.

class workbook_part_reader final : public component_reader_t {
public:
    explicit workbook_part_reader(workbook_t& workbook) : m_workbook(workbook) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (ends_part(node)) {
            m_reader.reset();
            // The part keeps what was left of its tree: the writer writes back what the model lacks.
            return xml::sxml::leave;
        }
        if (!m_reader)
            m_reader = std::make_unique<assign_for_workbook_t>(m_workbook);
        if (m_workbook.part_().full_load())
            return m_reader->assign_node(node);
        // An external workbook is read for its sheet names and defined names only.
        const xml_node_t* element = top_level_child(node);
        if (element && name_is(element->name, "sheets"))
            return m_reader->assign_sheets(node);
        if (element && name_is(element->name, "definedNames"))
            return m_reader->assign_definedNames(node);
        return xml::sxml::leave;
    }

private:
    workbook_t& m_workbook;
    std::unique_ptr<assign_for_workbook_t> m_reader;
};

class worktable_part_reader final : public component_reader_t {
public:
    explicit worktable_part_reader(worktable_t& worktable) : m_worktable(worktable) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (ends_part(node)) {
            if (m_reader)
                m_reader->end_of_part();
            m_reader.reset();
            return xml::sxml::erase;
        }
        if (!m_reader) {
            m_reader = std::make_unique<assign_for_worktable>(m_worktable);
            // Only the first worktable read after the styles part takes its sheet.
            m_worktable.take_read_styles__();
        }
        // An external workbook is read for its cell data only.
        if (!m_worktable.part_().full_load()) {
            const xml_node_t* element = top_level_child(node);
            if (!element || !name_is(element->name, "sheetData"))
                return xml::sxml::erase;
        }
        return m_reader->assign_node(node);
    }

private:
    worktable_t& m_worktable;
    std::unique_ptr<assign_for_worktable> m_reader;
};

// In a standard package the worksheet part holds its worktable's cells: the worktable's reader
// sees every node first and leaves the sheet-level settings to the worksheet's.
class worksheet_part_reader final : public component_reader_t {
public:
    explicit worksheet_part_reader(worksheet_t& worksheet) : m_worksheet(worksheet) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (ends_part(node)) {
            m_reader.reset();
            if (m_cells)
                m_cells->assign_node(node);
            return xml::sxml::erase;
        }
        const bool standard = m_worksheet.get_workbook_()->get_file_format() != file_format_enum::grid_entity;
        if (!m_reader) {
            if (standard && !m_worksheet.get_active_worktable())
                m_worksheet.add_worktable({});
            m_reader = std::make_unique<assign_for_worksheet_t>(m_worksheet);
        }
        if (worktable_t* worktable = standard ? m_worksheet.get_active_worktable() : nullptr) {
            if (!m_cells)
                m_cells = std::make_unique<worktable_part_reader>(*worktable);
            const status_t status = m_cells->assign_node(node);
            if (status != xml::sxml::leave)
                return status;
        }
        return m_reader->assign_node(node);
    }

private:
    worksheet_t& m_worksheet;
    std::unique_ptr<assign_for_worksheet_t> m_reader;
    std::unique_ptr<worktable_part_reader> m_cells;
};

class styles_part_reader final : public component_reader_t {
public:
    explicit styles_part_reader(workbook_style_t& styles) : m_styles(styles) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (ends_part(node)) {
            // The sheet is mended before the reader goes, so the style manager takes what was read.
            if (m_reader)
                m_reader->end_of_part();
            m_reader.reset();
            return xml::sxml::erase;
        }
        if (!m_reader)
            m_reader = std::make_unique<assign_for_workbook_style_t>(m_styles.start_sheet__());
        return m_reader->assign_node(node);
    }

private:
    workbook_style_t& m_styles;
    std::unique_ptr<assign_for_workbook_style_t> m_reader;
};

class shared_strings_part_reader final : public component_reader_t {
public:
    explicit shared_strings_part_reader(shared_string_table_t& strings) : m_strings(strings) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (ends_part(node)) {
            m_reader.reset();
            return xml::sxml::erase;
        }
        if (!m_reader)
            m_reader = std::make_unique<assign_for_shared_string_table_t>(m_strings);
        return m_reader->assign_node(node);
    }

private:
    shared_string_table_t& m_strings;
    std::unique_ptr<assign_for_shared_string_table_t> m_reader;
};

// The anchors it files stay with the drawing after its close: they wait for their pictures.
class drawings_part_reader final : public component_reader_t {
public:
    explicit drawings_part_reader(drawings_t& drawings) : m_drawings(drawings) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (!m_reader) {
            m_drawings.anchors().clear();
            m_reader = std::make_unique<assign_for_drawings_t>(m_drawings);
        }
        return m_reader->assign_node(node);
    }

private:
    drawings_t& m_drawings;
    std::unique_ptr<assign_for_drawings_t> m_reader;
};

// Tables and comments are read into the worktable of the parent part; under any other parent
// (a grid-entity package or a crafted tree) there is nothing to read into, and every node is
// left to the parser.
class table_definition_part_reader final : public component_reader_t {
public:
    explicit table_definition_part_reader(table_definition_t& table) : m_table(table) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (!m_reader) {
            worktable_t* worktable = m_table.parent_worktable_();
            if (!worktable)
                return xml::sxml::leave;
            m_reader = std::make_unique<assign_for_table_definition>(m_table, *worktable);
        }
        const status_t status = m_reader->assign_node(node);
        if (!ends_part(node))
            return status;
        // The reader sees the closing table element first: that is where it adds the table.
        m_reader.reset();
        return xml::sxml::erase;
    }

private:
    table_definition_t& m_table;
    std::unique_ptr<assign_for_table_definition> m_reader;
};

class comments_part_reader final : public component_reader_t {
public:
    explicit comments_part_reader(worktable_comment_t& comments) : m_comments(comments) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (!m_reader) {
            worktable_t* worktable = m_comments.parent_worktable_();
            if (!worktable)
                return xml::sxml::leave;
            m_reader = std::make_unique<assign_for_worktable_comment>(*worktable);
        }
        return m_reader->assign_node(node);
    }

private:
    worktable_comment_t& m_comments;
    std::unique_ptr<assign_for_worktable_comment> m_reader;
};

// The picture bytes of an image stay in its part: a parse of one is dropped node by node.
class image_part_reader final : public component_reader_t {
public:
    status_t assign_node(const xml_node_t*) override { return xml::sxml::erase; }
};

} // namespace

std::unique_ptr<component_reader_t> create_part_reader(xml_part_t& part)
{
    switch (part.get_kind()) {
    case workbook_part_t::kind:
        return std::make_unique<workbook_part_reader>(part.as<workbook_part_t>().workbook());
    case worksheet_part_t::kind:
        return std::make_unique<worksheet_part_reader>(part.as<worksheet_part_t>().worksheet());
    case worktable_part_t::kind:
        return std::make_unique<worktable_part_reader>(part.as<worktable_part_t>().worktable());
    case workbook_styles_part_t::kind:
        return std::make_unique<styles_part_reader>(part.as<workbook_styles_part_t>().styles());
    case shared_string_table_part_t::kind:
        return std::make_unique<shared_strings_part_reader>(part.as<shared_string_table_part_t>().strings());
    case drawings_part_t::kind:
        return std::make_unique<drawings_part_reader>(part.as<drawings_part_t>().drawings());
    case table_definition_part_t::kind:
        return std::make_unique<table_definition_part_reader>(part.as<table_definition_part_t>().table());
    case worktable_comments_part::kind:
        return std::make_unique<comments_part_reader>(part.as<worktable_comments_part>().comments());
    case pivot_table_part_t::kind:
        return std::make_unique<pivot_table_reader_t>(part.as<pivot_table_part_t>().pivot_table());
    case vml_drawing_part::kind:
        return std::make_unique<vml_drawing_reader_t>(part.as<vml_drawing_part>().drawing());
    case image_part_t::kind:
        return std::make_unique<image_part_reader>();
    default:
        return nullptr;
    }
}

} // namespace xq
