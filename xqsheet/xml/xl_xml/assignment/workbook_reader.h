#pragma once

#include <optional>
#include <string_view>

#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

class workbook_t;

// Reads the workbook part into its component: the sheet list, book views, defined names as
// written, pivot caches, external-reference ids, the conformance class, the date system and the
// calculation and reference modes.
class assign_for_workbook_t final : public shared_xml_assignment, public component_reader_t {
public:
    explicit assign_for_workbook_t(workbook_t& workbook);
    ~assign_for_workbook_t() override;

    status_t assign_node(const node_t* node) override;

    status_t assign_workbook(const node_t* node);
    status_t assign_workbookPr(const node_t* node);
    status_t assign_calcPr(const node_t* node);
    status_t assign_bookViews(const node_t* node);
    status_t assign_definedNames(const node_t* node);
    status_t assign_externalReferences(const node_t* node);
    status_t assign_pivotCaches(const node_t* node);
    status_t assign_sheets(const node_t* node);

private:
    // The answer for a node of a list element that is not a record to read: the list itself and
    // the closed call of a record are done, anything else is left; none for a record's first call.
    static std::optional<status_t> not_a_record_(const node_t* node, std::string_view list, std::string_view record);

    workbook_t& m_workbook;
};

} // namespace xq
