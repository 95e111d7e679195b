#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mta/formula/formula_token.h"
#include "mta/types/defined_name_key.h"

namespace xq::mta {

// The optional attributes of a defined name.
struct defined_name_prop {
    bool function : 1 = false;
    bool hidden : 1 = false;
    bool publish_to_server : 1 = false;
    bool workbook_parameter : 1 = false;
    bool xlm : 1 = false;
    bool xml_space_preserve : 1 = false;
    int32_t function_group_id = -1;
    std::string comment;
    std::string custom_menu;
    std::string description;
    std::string help;
    std::string shortcut_key;
    std::string status_bar;
};

// The defined names of one workbook, shared by its tables. A name is unique per scope: the
// workbook (local sheet id -1) or one table (its registry id). Names are listed in the order
// they were added, so that saving a workbook gives the same output every time.
class defined_name_manager {
public:
    using tokens_t = std::vector<formula::token_t>;

    defined_name_manager();
    defined_name_manager(defined_name_manager&& other) noexcept;
    defined_name_manager(const defined_name_manager&) = delete;
    defined_name_manager& operator=(const defined_name_manager&) = delete;
    ~defined_name_manager();

    // Both take the tokens over, also when the key exists (then nothing changes).
    bool add(const defined_name_key& key, const defined_name_prop& prop, std::string_view expr, tokens_t tokens);
    // The stored entry's tokens, or null when the key exists.
    const tokens_t* add(const defined_name_key& key, std::string_view expr, tokens_t tokens);
    bool remove(const defined_name_key& key);
    // Removes every name local to that sheet; names of other sheets and of the workbook stay.
    void remove(int32_t local_sheet_id);

    bool has(const defined_name_key& key) const;
    bool name_exists(std::string_view name) const;
    uint64_t size() const;
    // Out of range: an empty view, -1.
    std::string_view get_name(uint64_t index) const;
    int32_t get_local_id(uint64_t index) const;
    std::string_view get_expr(uint64_t index) const;
    bool get_defined_name(uint64_t index, std::string_view& name, int32_t& local_id, std::string_view& expr) const;
    std::string_view get_expr(const defined_name_key& key) const;
    const tokens_t* get_tokens(const defined_name_key& key) const;

private:
    struct entry_t;
    struct names_t;
    const entry_t* find_(const defined_name_key& key) const;
    const entry_t* at_(uint64_t index) const;

    std::unique_ptr<names_t> m_names;
};

} // namespace xq::mta
