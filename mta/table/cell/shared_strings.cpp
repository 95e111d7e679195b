#include "mta/table/cell/shared_strings.h"

#include <array>
#include <atomic>
#include <bit>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "common/include/general_error.h"
#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/cell/rich_text.h"

namespace xq::mta {

namespace {

struct string_item {
    uint64_t count = 0;
    xml_space_enum space = xml_space_enum::default_;
    // Whether the pool holds a phonetic guide for the entry; the flag sits in padding, so an
    // entry without a guide costs what it did before guides were kept.
    bool guided = false;
    std::string text{};
    std::unique_ptr<rich_text> rich{};
};

// A view of a stored entry's text; valid because entries never move.
struct string_key {
    std::string_view text;
    bool rich = false;
    bool guided = false;

    bool operator==(const string_key&) const = default;
};

struct hash_func {
    size_t operator()(const string_key& key) const noexcept
    {
        const size_t h = std::hash<std::string_view>()(key.text);
        const size_t g = key.guided ? h * 31 + 17 : h;
        return key.rich ? ~g : g;
    }
};

// Entries in chunks that double in size and never move, so that a reader can index them
// while another thread appends: a chunk is in place before the size that covers it is
// published, and the size is published only after the entry is stored.
class item_store {
public:
    // Indexes are 32-bit signed.
    static constexpr uint64_t capacity = uint64_t{std::numeric_limits<int32_t>::max()} + 1;

    uint64_t size() const { return m_size.load(std::memory_order_acquire); }

    string_item* find(int64_t index) const
    {
        if (index < 0 || static_cast<uint64_t>(index) >= size())
            return nullptr;
        return &at(static_cast<uint64_t>(index));
    }

    // Writers only, under the pool's exclusive lock.
    string_item& at(uint64_t index) const
    {
        const uint64_t shifted = index + first_chunk;
        const unsigned top = static_cast<unsigned>(std::bit_width(shifted)) - 1;
        return m_chunks[top - first_chunk_bits][shifted - (uint64_t{1} << top)];
    }

    uint64_t push_back(string_item&& item)
    {
        const uint64_t index = m_size.load(std::memory_order_relaxed);
        if (index >= capacity)
            throw mta_error("The shared-string pool is full.");
        const uint64_t shifted = index + first_chunk;
        if (std::has_single_bit(shifted)) {
            const unsigned top = static_cast<unsigned>(std::bit_width(shifted)) - 1;
            m_chunks[top - first_chunk_bits] = std::make_unique<string_item[]>(size_t{1} << top);
        }
        at(index) = std::move(item);
        m_size.store(index + 1, std::memory_order_release);
        return index;
    }

private:
    static constexpr unsigned first_chunk_bits = 10;
    static constexpr uint64_t first_chunk = uint64_t{1} << first_chunk_bits;
    // Chunk k holds first_chunk << k entries; together they reach the capacity.
    static constexpr size_t chunk_count = 22;

    std::array<std::unique_ptr<string_item[]>, chunk_count> m_chunks;
    std::atomic<uint64_t> m_size{0};
};

} // namespace

struct shared_strings_t::impl {
    mutable std::shared_mutex mutex;
    std::set<uint64_t> free_indexes;
    item_store entries;
    std::unordered_map<string_key, int32_t, hash_func> keys;
    // The guides of the entries that have one, apart from the entries so that the many without
    // one pay nothing for them. A guide never moves while its entry lives.
    std::unordered_map<uint64_t, std::unique_ptr<phonetic_guide>> guides;

    const phonetic_guide* guide_of(uint64_t index) const
    {
        const auto found = guides.find(index);
        return found == guides.end() ? nullptr : found->second.get();
    }

    // The index registered under key, when the entry there matches; the caller holds a lock.
    std::optional<int32_t> find(const string_key& key, const rich_text* rich, const phonetic_guide* guide) const
    {
        auto it = keys.find(key);
        if (it == keys.end())
            return std::nullopt;
        const auto index = static_cast<uint64_t>(it->second);
        if (rich) {
            const string_item& item = entries.at(index);
            if (!item.rich || !(*item.rich == *rich))
                return std::nullopt;
        }
        if (guide) {
            const phonetic_guide* held = guide_of(index);
            if (!held || !(*held == *guide))
                return std::nullopt;
        }
        return it->second;
    }

    // Looks up under the reader lock first; appends under the exclusive lock, looking again so
    // that two threads adding the same new text still get one index.
    template <typename Make>
    int32_t find_or_append(const string_key& key, const rich_text* rich, phonetic_guide* guide, Make&& make)
    {
        {
            std::shared_lock lock(mutex);
            if (auto found = find(key, rich, guide))
                return *found;
        }
        std::unique_lock lock(mutex);
        if (auto found = find(key, rich, guide))
            return *found;
        return append__(make(), guide);
    }

    // Takes the guide over, when there is one.
    int32_t append__(string_item&& item, phonetic_guide* guide)
    {
        item.guided = guide != nullptr;
        uint64_t index;
        if (!free_indexes.empty()) {
            index = *free_indexes.begin();
            free_indexes.erase(free_indexes.begin());
            entries.at(index) = std::move(item);
        } else {
            index = entries.push_back(std::move(item));
        }
        if (guide)
            guides.insert_or_assign(index, std::make_unique<phonetic_guide>(std::move(*guide)));
        const string_item& stored = entries.at(index);
        keys.try_emplace(string_key{stored.text, stored.rich != nullptr, stored.guided}, static_cast<int32_t>(index));
        return static_cast<int32_t>(index);
    }
};

shared_strings_t::shared_strings_t() : m_impl(std::make_unique<impl>()) {}

shared_strings_t::~shared_strings_t() = default;

namespace {

// An empty guide shows nothing: the string is kept as one without.
phonetic_guide* kept_guide(phonetic_guide* guide)
{
    return guide && !guide->empty() ? guide : nullptr;
}

} // namespace

int32_t shared_strings_t::add(xml_space_enum space, std::string_view text, phonetic_guide* guide)
{
    guide = kept_guide(guide);
    return m_impl->find_or_append(string_key{text, false, guide != nullptr}, nullptr, guide,
                                  [&] { return string_item{.count = 1, .space = space, .text = std::string(text)}; });
}

int32_t shared_strings_t::add_rich_text(rich_text& rt, phonetic_guide* guide)
{
    guide = kept_guide(guide);
    // A copy: the view of get_string dies when rt's runs are moved into the entry.
    std::string plain(rt.get_string());
    return m_impl->find_or_append(string_key{plain, true, guide != nullptr}, &rt, guide, [&] {
        return string_item{.count = 1, .text = std::move(plain), .rich = std::make_unique<rich_text>(std::move(rt))};
    });
}

std::string_view shared_strings_t::get_string(int64_t index, xml_space_enum* space) const
{
    const string_item* item = m_impl->entries.find(index);
    if (!item)
        return {};
    if (space)
        *space = item->space;
    return item->text;
}

bool shared_strings_t::is_richtext(int64_t index) const
{
    const string_item* item = m_impl->entries.find(index);
    return item && item->rich;
}

const rich_text* shared_strings_t::get_rich_text(int64_t index) const
{
    const string_item* item = m_impl->entries.find(index);
    return item ? item->rich.get() : nullptr;
}

const phonetic_guide* shared_strings_t::get_phonetic_guide(int64_t index) const
{
    const string_item* item = m_impl->entries.find(index);
    if (!item || !item->guided)
        return nullptr;
    std::shared_lock lock(m_impl->mutex);
    return m_impl->guide_of(static_cast<uint64_t>(index));
}

uint64_t shared_strings_t::size() const
{
    std::shared_lock lock(m_impl->mutex);
    return m_impl->keys.size();
}

void shared_strings_t::remove(int64_t index)
{
    std::unique_lock lock(m_impl->mutex);
    string_item* item = m_impl->entries.find(index);
    if (!item || item->count == 0)
        return;
    if (--item->count > 0)
        return;
    // Only when the key leads here: an unreachable duplicate must not unregister the first.
    auto it = m_impl->keys.find(string_key{item->text, item->rich != nullptr, item->guided});
    if (it != m_impl->keys.end() && it->second == index)
        m_impl->keys.erase(it);
    item->text.clear();
    item->rich.reset();
    if (item->guided)
        m_impl->guides.erase(static_cast<uint64_t>(index));
    item->guided = false;
    m_impl->free_indexes.insert(static_cast<uint64_t>(index));
}

} // namespace xq::mta
