#pragma once

#include <cstdint>

namespace xq {

// What a package may cost to load. Every read is checked against these, so memory and work are
// bounded by them and never by the sizes an archive declares.
struct load_limits {
    // One XML construct (a tag, a text) may grow the read buffer up to this.
    std::uint64_t max_construct = std::uint64_t{64} << 20;
    // An entry past this many inflated bytes...
    std::uint64_t bomb_floor = std::uint64_t{16} << 20;
    // ...may inflate to at most this many times its compressed size.
    std::uint64_t bomb_ratio = 100;
    // All entries of one load together may inflate past bomb_floor to at most this many times
    // the archive's size, however the archive shares or repeats its compressed data.
    std::uint64_t total_ratio = 100;
    // A part carried as bytes is held whole, so it has a ceiling of its own.
    std::uint64_t max_raw_size = std::uint64_t{512} << 20;
    std::uint64_t max_parts = 100000;
    // Relationships are followed recursively; real packages nest a handful of levels.
    std::uint32_t max_depth = 64;
};

// The limits every load started from now on applies; process-wide and safe to change from any thread.
load_limits get_load_limits();
void set_load_limits(const load_limits& limits);

} // namespace xq
