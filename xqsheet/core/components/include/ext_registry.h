#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mta/table/table/table_registry.h"
#include "mta/types/range_index_core.h"

namespace xq {

// A table of another workbook as formulas name it: document (file name), sheet, grid.
struct ref_key {
    std::string document;
    std::string sheet;
    std::string grid;

    bool operator==(const ref_key&) const = default;

    struct hash {
        std::size_t operator()(const ref_key& key) const noexcept;
    };
};

// The keys with their ids, looked up by hash and listed in the order they were added.
class ref_key_map {
public:
    using entry_t = std::pair<ref_key, std::int32_t>;

    // Null for an unknown key.
    const std::int32_t* find(const ref_key& key) const;
    void insert(ref_key key, std::int32_t id);
    // Removes the entries the predicate accepts, keeping the order of the rest.
    template <class P>
    void erase_if(P&& accept)
    {
        std::erase_if(m_entries, [&](const entry_t& entry) {
            if (!accept(entry))
                return false;
            m_ids.erase(entry.first);
            return true;
        });
    }

    std::vector<entry_t>::const_iterator begin() const noexcept { return m_entries.begin(); }
    std::vector<entry_t>::const_iterator end() const noexcept { return m_entries.end(); }
    std::size_t size() const noexcept { return m_entries.size(); }

private:
    std::vector<entry_t> m_entries;
    std::unordered_map<ref_key, std::int32_t, ref_key::hash> m_ids;
};

// The external references of a table's document.
struct ext_registry_data {
    // The last id handed out; ids run -1, -2, -3 ...
    std::int32_t next_key = 0;
    ref_key_map keys;
    // Emptied for removed keys; nothing fills it yet.
    std::unordered_map<std::int32_t, std::int32_t> key_values;
    // The referenced ranges of each key id.
    std::unordered_map<std::int32_t, mta::range_index_core> ranges;
};

// The registry of a document access; it owns its record for its whole life.
class ext_registry_t : public mta::table_registry_t {
public:
    ext_registry_t();
    ~ext_registry_t() override;

    ext_registry_data& get_data() noexcept { return m_data; }
    const ext_registry_data& get_data() const noexcept { return m_data; }

private:
    ext_registry_data m_data;
};

} // namespace xq
