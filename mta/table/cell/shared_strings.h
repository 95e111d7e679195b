#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/include/xml_space_enum.h"

namespace xq::mta {

class rich_text;
struct phonetic_guide;

// The process-wide pool of cell texts, deduplicated on (text, is rich, has a phonetic guide);
// a string with a guide matches only one whose guide (and runs) are equal, so that two readings
// of one text stay two strings. Cells hold an index into it, so an index means the same text in
// every table of the process.
//
// Entries never move once stored: a text view or rich-text pointer handed out stays valid for
// as long as the entry exists, and reading by index takes no lock. Lookups by text share a
// reader lock with other lookups; appends are exclusive. The pool takes no other lock while it
// holds its own.
class shared_strings_t {
public:
    shared_strings_t();
    ~shared_strings_t();
    shared_strings_t(const shared_strings_t&) = delete;
    shared_strings_t& operator=(const shared_strings_t&) = delete;

    // The existing plain entry of this text (its flag unchanged), or a new one. A non-empty
    // guide is part of the string: it is taken over by a new entry, left untouched otherwise.
    int32_t add(xml_space_enum space, std::string_view text, phonetic_guide* guide = nullptr);
    // The first rich entry of this plain text when its runs (and guide) equal rt's (rt
    // untouched); otherwise a new entry that takes rt's runs and the guide over.
    int32_t add_rich_text(rich_text& rt, phonetic_guide* guide = nullptr);

    // The entry's text (the plain text of a rich entry) and its flag through space; for an
    // index outside the pool an empty text, space not written.
    std::string_view get_string(int64_t index, xml_space_enum* space = nullptr) const;
    bool is_richtext(int64_t index) const;
    // Null for a plain entry or an index outside the pool.
    const rich_text* get_rich_text(int64_t index) const;
    // The entry's phonetic guide; null when it has none or for an index outside the pool.
    const phonetic_guide* get_phonetic_guide(int64_t index) const;
    // The number of registered keys.
    uint64_t size() const;

    // Drops one use; the last one frees the entry and its index for reuse. The caller must
    // make sure no other thread still reads that entry.
    void remove(int64_t index);

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta
