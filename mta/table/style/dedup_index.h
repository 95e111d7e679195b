#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace xq::mta {

// A hash index over a list of style records from position `first` on, so that finding an equal
// record costs the same however long the list is. It answers exactly as a scan in list order
// would: the lowest position whose record is equal. Equality need not be transitive (a fill's
// gradient geometry has a tolerance), so each hash keeps all its positions in ascending order.
template <class T, class Hash>
class dedup_index {
public:
    explicit dedup_index(uint32_t first) : m_first(first) {}

    std::optional<uint32_t> find(const std::vector<T>& list, const T& value) const
    {
        const auto it = m_positions.find(Hash()(value));
        if (it == m_positions.end())
            return std::nullopt;
        for (uint32_t i : it->second) {
            if (list[i] == value)
                return i;
        }
        return std::nullopt;
    }

    // The position of an equal record, appending the value when there is none.
    uint32_t add(std::vector<T>& list, const T& value)
    {
        if (std::optional<uint32_t> found = find(list, value))
            return *found;
        list.push_back(value);
        appended(list);
        return static_cast<uint32_t>(list.size() - 1);
    }

    // Registers the record the caller appended last.
    void appended(const std::vector<T>& list)
    {
        const auto i = static_cast<uint32_t>(list.size() - 1);
        if (i >= m_first)
            m_positions[Hash()(list.back())].push_back(i);
    }

    // Overwrites list[i] and keeps the index right.
    void replace(std::vector<T>& list, uint32_t i, const T& value)
    {
        if (i < m_first) {
            list[i] = value;
            return;
        }
        std::vector<uint32_t>& old_bucket = m_positions[Hash()(list[i])];
        if (const auto held = std::find(old_bucket.begin(), old_bucket.end(), i); held != old_bucket.end())
            old_bucket.erase(held);
        list[i] = value;
        std::vector<uint32_t>& bucket = m_positions[Hash()(list[i])];
        bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), i), i);
    }

    void rebuild(const std::vector<T>& list)
    {
        m_positions.clear();
        for (size_t i = m_first; i < list.size(); ++i)
            m_positions[Hash()(list[i])].push_back(static_cast<uint32_t>(i));
    }

private:
    uint32_t m_first;
    std::unordered_map<size_t, std::vector<uint32_t>> m_positions;
};

} // namespace xq::mta
