#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

// The component of a table-definition part: the name of the worktable's table it stands for.
class table_definition_t : public component_base_t {
public:
    explicit table_definition_t(xml_part_t& part);
    ~table_definition_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;

    const std::string& get_tabledef_name() const noexcept { return m_name; }
    void set_tabledef_name(std::string_view name) { m_name = name; }

private:
    std::string m_name;
    std::unique_ptr<component_reader_t> m_reader;
};

} // namespace xq
