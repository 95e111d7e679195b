#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "mta/formula/formula_cell.h"

namespace xq::mta::formula {

// The register's records of one workbook, one per formula cell, each in a slot the cell
// remembers: finding a cell's record is one look at its slot, with no hash node per cell. A
// record keeps its address while it stays; freed slots are used again.
template <class Record>
class register_slots {
public:
    Record* find(const formula_cell* cell)
    {
        const uint32_t slot = cell->register_slot__();
        return slot < m_slots.size() && m_slots[slot].first == cell ? &m_slots[slot].second : nullptr;
    }
    const Record* find(const formula_cell* cell) const { return const_cast<register_slots*>(this)->find(cell); }

    void insert_or_assign(const formula_cell* cell, Record entry)
    {
        if (Record* found = find(cell)) {
            *found = std::move(entry);
            return;
        }
        uint32_t slot;
        if (m_free.empty()) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back(cell, std::move(entry));
        } else {
            slot = m_free.back();
            m_free.pop_back();
            m_slots[slot] = {cell, std::move(entry)};
        }
        cell->set_register_slot__(slot);
        ++m_size;
    }

    // The cell must have a record here.
    void erase(const formula_cell* cell)
    {
        const uint32_t slot = cell->register_slot__();
        m_slots[slot] = {nullptr, Record{}};
        m_free.push_back(slot);
        --m_size;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Calls f(cell, record) for each record held.
    template <class F>
    void for_each(F&& f) const
    {
        for (const auto& [cell, entry] : m_slots)
            if (cell)
                f(cell, entry);
    }

private:
    std::deque<std::pair<const formula_cell*, Record>> m_slots;
    std::vector<uint32_t> m_free;
    std::size_t m_size = 0;
};

} // namespace xq::mta::formula
