#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mta/types/defined_name_key.h"

// The tokens are only named here; units that build or read them include the formula token
// header, which brings the matrix library with it.
namespace xq::mta::formula {
struct token_t;
}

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
// workbook (local sheet id -1) or one table (its registry id). Lookups by key ignore the case of
// the letters A to Z, as other programs find names: the exact spelling first, else the first
// added of the spellings that differ only so (a loaded file may hold several). Names
// are listed in the order they were added, so that saving a workbook gives the same output
// every time. The table's edits rewrite a name's text with the references it holds.
class defined_name_manager {
public:
    using tokens_t = std::vector<formula::token_t>;

    defined_name_manager();
    // The other manager is left without names and must not be used again.
    defined_name_manager(defined_name_manager&& other) noexcept;
    defined_name_manager(const defined_name_manager&) = delete;
    defined_name_manager& operator=(const defined_name_manager&) = delete;
    ~defined_name_manager();

    // Both take the tokens over, also when the key exists exactly (then nothing changes). Text views
    // of the tokens into expr are moved onto the manager's copy of the text.
    bool add(const defined_name_key& key, const defined_name_prop& prop, std::string_view expr, tokens_t tokens);
    // The stored entry's tokens, or null when the key exists.
    const tokens_t* add(const defined_name_key& key, std::string_view expr, tokens_t tokens);
    // The name of exactly that spelling.
    bool remove(const defined_name_key& key);
    // Removes every name local to that sheet; names of other sheets and of the workbook stay.
    void remove(int32_t local_sheet_id);

    bool has(const defined_name_key& key) const;
    // Whether the scope has a name of exactly that spelling.
    bool spells(const defined_name_key& key) const;
    // In any scope, ignoring letter case.
    bool name_exists(std::string_view name) const;
    uint64_t size() const;
    // Out of range: an empty view, -1, false (outputs untouched).
    std::string_view get_name(uint64_t index) const;
    int32_t get_local_id(uint64_t index) const;
    std::string_view get_expr(uint64_t index) const;
    // Null out of range.
    const defined_name_prop* get_prop(uint64_t index) const;
    bool get_defined_name(uint64_t index, std::string_view& name, int32_t& local_id, std::string_view& expr) const;
    std::string_view get_expr(const defined_name_key& key) const;
    const tokens_t* get_tokens(const defined_name_key& key) const;

    // Every name's text through rewrite, which answers the new text or nothing when it stays;
    // a name parsed when set gets the tokens of its new text from parse.
    void rewrite(const std::function<std::optional<std::string>(std::string_view expr)>& rewrite,
                 const std::function<tokens_t(std::string_view expr)>& parse);

private:
    struct dn_key_;
    struct dn_entry_;
    struct names_t;

    const dn_entry_* find_(const defined_name_key& key) const;

    std::unique_ptr<names_t> m_names;
};

} // namespace xq::mta
