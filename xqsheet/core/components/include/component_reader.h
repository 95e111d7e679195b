#pragma once

#include <memory>

#include "common/include/xml/xml_node.h"

namespace xq {

class workbook_t;
class worksheet_t;
class worktable_t;
class table_definition_t;
class workbook_style_t;
class shared_string_table_t;
class drawings_t;

// What a component hands its part's parse nodes to while the part is read.
class component_reader_t {
public:
    virtual ~component_reader_t();
    virtual xml::sxml::status_t assign_node(const xml::sxml::xml_node_t* node) = 0;
    // The part's top-level element has closed: what the reader still holds goes in now.
    virtual void end_of_part() {}
};

// The workbook's reader also takes the two elements a light load reads.
class workbook_reader_t : public component_reader_t {
public:
    virtual xml::sxml::status_t assign_sheets(const xml::sxml::xml_node_t* node) = 0;
    virtual xml::sxml::status_t assign_definedNames(const xml::sxml::xml_node_t* node) = 0;
};

// The styles reader mends the sheet it filled once the part has been read through.
class style_reader_t : public component_reader_t {
public:
    void end_of_part() override = 0;
};

// The readers of the components, made on a part's first parse node.
std::unique_ptr<workbook_reader_t> make_workbook_reader(workbook_t& workbook);
std::unique_ptr<component_reader_t> make_worksheet_reader(worksheet_t& worksheet);
std::unique_ptr<component_reader_t> make_worktable_reader(worktable_t& worktable);
std::unique_ptr<component_reader_t> make_table_definition_reader(table_definition_t& table, worktable_t& worktable);
std::unique_ptr<style_reader_t> make_workbook_style_reader(workbook_style_t& styles);
std::unique_ptr<component_reader_t> make_shared_string_reader(shared_string_table_t& strings);
// Fills the drawing's anchor map.
std::unique_ptr<component_reader_t> make_drawings_reader(drawings_t& drawings);
std::unique_ptr<component_reader_t> make_worktable_comment_reader(worktable_t& worktable);

} // namespace xq
