#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "mta/table/table/document_model_access.h"

namespace table_test {

// A document that answers with fixed values and records what the table asked.
struct fake_doc_access : xq::mta::document_model_access {
    // What get_ref_mode returns; a test can change it before the table asks.
    int32_t ref_mode = 3;
    std::string sheet_name = "Sheet1";
    // Mutable so that the const get_group_name can record each table id it is asked for.
    mutable std::vector<int32_t> asked_groups;
    std::vector<std::tuple<std::string, std::string, std::string>> ext_keys;
    // When set, the destructor increments it, so a test can see the object destroyed.
    int* destroyed = nullptr;

    explicit fake_doc_access(int* destroyed_count = nullptr) : destroyed(destroyed_count) {}
    ~fake_doc_access() override
    {
        if (destroyed)
            ++*destroyed;
    }

    int32_t get_ref_mode() const override { return ref_mode; }
    int32_t external_link_count() const override { return 0; }
    int64_t get_sheet_position(int32_t) const override { return -1; }

    std::string_view get_group_name(int32_t table_id) const override
    {
        asked_groups.push_back(table_id);
        return sheet_name;
    }

    // -1, -2, ... per distinct key, as an external-reference registry numbers them.
    int32_t add_ext_key(std::string_view file, std::string_view sheet, std::string_view name) override
    {
        // Keys are searched in the order they were added. Adding A, B and then A again returns -1,
        // -2 and -1.
        const auto key = std::make_tuple(std::string(file), std::string(sheet), std::string(name));
        for (std::size_t i = 0; i < ext_keys.size(); ++i)
            if (ext_keys[i] == key)
                return -static_cast<int32_t>(i) - 1;
        ext_keys.push_back(key);
        return -static_cast<int32_t>(ext_keys.size());
    }

    xq::range_set_t get_table_ref_range(const xq::coord_t&, std::string_view, xq::mta::tabledef_item_enum,
                                        std::string_view, std::string_view) const override
    {
        return {};
    }

    // Tables of these tests refer to no ranges of other workbooks.
    void init() override {}
    bool load_all_ext_ref() override { return true; }
    void add_ext_ref(int32_t, const xq::range_t&) override {}
    bool contains_ext_group(std::string_view, std::string_view) const override { return false; }
    bool contains_ext_key(std::string_view, std::string_view, std::string_view) const override { return false; }
    bool contains_ext_range(std::string_view, std::string_view, std::string_view, const xq::range_t&) const override
    {
        return false;
    }
    bool contains_ext_ref(std::string_view, std::string_view, std::string_view, const xq::coord_t&) const override
    {
        return false;
    }
    void remove_all_ext_keys() override {}
};

} // namespace table_test
