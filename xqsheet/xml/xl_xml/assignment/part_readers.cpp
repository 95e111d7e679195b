#include "xqsheet/xml/xl_xml/assignment/part_readers.h"

#include <memory>
#include <utility>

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

// What the close of the part's top-level element does to a reader made on the part's first node.
enum class on_close {
    // Ends the reader and drops the node.
    release,
    // Hands the reader the node, which ends nothing: what it filed waits for later parts.
    forward,
    // Hands the reader the node, then drops the reader and the node.
    forward_then_release,
};

struct takes_all {
    bool operator()(const xml_node_t*) const noexcept { return true; }
};

// Makes its reader on the part's first node, so that a part never parsed costs nothing, and
// hands it the nodes Accept takes (the others are dropped). Make answers null when the part
// has nothing to read into: every node is then left to the parser.
template <on_close Close, class Make, class Accept = takes_all>
class lazy_reader final : public component_reader_t {
public:
    explicit lazy_reader(Make make, Accept accept = {}) : m_make(std::move(make)), m_accept(std::move(accept)) {}

    status_t assign_node(const xml_node_t* node) override
    {
        if (Close == on_close::release && ends_part(node)) {
            if (m_reader)
                m_reader->end_of_part();
            m_reader.reset();
            return xml::sxml::erase;
        }
        if (!m_reader && !(m_reader = m_make()))
            return xml::sxml::leave;
        if (!m_accept(node))
            return xml::sxml::erase;
        const status_t status = m_reader->assign_node(node);
        if (Close != on_close::forward_then_release || !ends_part(node))
            return status;
        m_reader.reset();
        return xml::sxml::erase;
    }

private:
    Make m_make;
    [[no_unique_address]] Accept m_accept;
    std::unique_ptr<component_reader_t> m_reader;
};

template <on_close Close, class Make, class Accept = takes_all>
std::unique_ptr<component_reader_t> lazy(Make make, Accept accept = {})
{
    return std::make_unique<lazy_reader<Close, Make, Accept>>(std::move(make), std::move(accept));
}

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

std::unique_ptr<component_reader_t> worktable_reader(worktable_t& worktable)
{
    auto make = [&worktable]() -> std::unique_ptr<component_reader_t> {
        auto reader = std::make_unique<assign_for_worktable>(worktable);
        // Only the first worktable read after the styles part takes its sheet.
        worktable.take_read_styles__();
        return reader;
    };
    // An external workbook is read for its cell data only.
    auto cells_of_full_load = [&worktable](const xml_node_t* node) {
        if (worktable.part_().full_load())
            return true;
        const xml_node_t* element = top_level_child(node);
        return element && name_is(element->name, "sheetData");
    };
    return lazy<on_close::release>(make, cells_of_full_load);
}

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
                m_cells = worktable_reader(*worktable);
            const status_t status = m_cells->assign_node(node);
            if (status != xml::sxml::leave)
                return status;
        }
        return m_reader->assign_node(node);
    }

private:
    worksheet_t& m_worksheet;
    std::unique_ptr<assign_for_worksheet_t> m_reader;
    std::unique_ptr<component_reader_t> m_cells;
};

// Tables and comments are read into the worktable of the parent part; under any other parent
// (a grid-entity package or a crafted tree) there is nothing to read into.
template <class Reader, class... Component>
std::unique_ptr<component_reader_t> into_parent_worktable(const component_base_t& part_component, Component&... component)
{
    worktable_t* worktable = part_component.parent_worktable_();
    return worktable ? std::make_unique<Reader>(component..., *worktable) : nullptr;
}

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
        return worktable_reader(part.as<worktable_part_t>().worktable());
    case workbook_styles_part_t::kind: {
        workbook_style_t& styles = part.as<workbook_styles_part_t>().styles();
        // The sheet is mended at the close, before the reader goes, so the style manager takes
        // what was read.
        return lazy<on_close::release>([&styles]() -> std::unique_ptr<component_reader_t> {
            return std::make_unique<assign_for_workbook_style_t>(styles.start_sheet__());
        });
    }
    case shared_string_table_part_t::kind: {
        shared_string_table_t& strings = part.as<shared_string_table_part_t>().strings();
        return lazy<on_close::release>([&strings]() -> std::unique_ptr<component_reader_t> {
            return std::make_unique<assign_for_shared_string_table_t>(strings);
        });
    }
    case drawings_part_t::kind: {
        // The anchors it files wait for their pictures after the drawing closes.
        drawings_t& drawings = part.as<drawings_part_t>().drawings();
        return lazy<on_close::forward>([&drawings]() -> std::unique_ptr<component_reader_t> {
            drawings.start_reading();
            return std::make_unique<assign_for_drawings_t>(drawings);
        });
    }
    case table_definition_part_t::kind: {
        // The reader adds the table at the closing table element.
        table_definition_t& table = part.as<table_definition_part_t>().table();
        return lazy<on_close::forward_then_release>(
            [&table] { return into_parent_worktable<assign_for_table_definition>(table, table); });
    }
    case worktable_comments_part::kind: {
        worktable_comment_t& comments = part.as<worktable_comments_part>().comments();
        return lazy<on_close::forward>([&comments] { return into_parent_worktable<assign_for_worktable_comment>(comments); });
    }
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
