#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mta/table/table/table.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

class worksheet_t;
class table_definition_t;

namespace mta {
struct imported_row_cells;
}

// A hyperlink as read: an external one names its target by relationship id.
struct pending_hyperlink {
    range_t range;
    std::string r_id;
    std::string display;
    std::string location;
    std::string tooltip;
};

// The sheet-level records the worktable reader fills and the part writer reads back.
struct worktable_data {
    // Hyperlinks as read, resolved against the part's relationships after loading.
    std::vector<pending_hyperlink> pending_hyperlinks;
};

// The component of a worktable part: the cell table of one worksheet with the records that
// belong to it.
class worktable_t : public component_base_t, public mta::Table {
public:
    explicit worktable_t(xml_part_t& part);
    ~worktable_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;
    void broadcast(context_t& context) const override;
    void update(context_t& context) override;
    // Resolves the pending hyperlinks; throws xq::opendoc_error for a relationship id that
    // names no relationship.
    bool after_loading__();

    void add_cells_raw__(const mta::imported_row_cells& row);
    // Cells have no external strings: the pool they would come from is never made.
    std::string get_ext_shared_string(int32_t row, int32_t col) const override;
    worksheet_t* get_worksheet__() const;

    // Tables with their table-definition parts. Refusals write their reason to the
    // last-message channel and change nothing.
    mta::tabledef_t* add_tabledef(std::string_view name, const range_t& range, const char* style_name);
    mta::tabledef_t* rename_tabledef(std::string_view old_name, std::string_view new_name);
    bool delete_tabledef(std::string_view name);
    std::string_view get_group_name__() const;

    worktable_data& data() noexcept { return m_data; }
    const worktable_data& data() const noexcept { return m_data; }

private:
    table_definition_t* find_table_part_(std::string_view name) const;

    worktable_data m_data;
    std::unique_ptr<component_reader_t> m_reader;
};

} // namespace xq
