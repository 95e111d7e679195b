/*
 * Turns sheet protection on and off and keeps the list of editable ranges that stay open under it.
 * protect checks the password's bytes, then stores the item flags and the password hash in a fresh
 * protection record. protect_range and set_editable_range validate an ordered range, change lock
 * styles or add a numbered editable range, and end by calling protect without a password. Editable
 * ranges are read and deleted by their position in the list.
 */
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/include/numbered_name.h"
#include "common/include/password_hash.h"
#include "common/include/runtime_message.h"
#include "mta/table/style/style_settings.h"
#include "xqsheet/core/components/include/worktable.h"

namespace xq {

namespace {

constexpr std::string_view range_name_prefix = "Range ";

// Letters, digits and the printable marks but the grave accent and the tilde.
bool allowed_password_byte(unsigned char c)
{
    // Space, control bytes and bytes above 0x7E fall outside every interval, so they are refused
    // too.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x21 && c <= 0x2F) ||
           (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x5F) || (c >= 0x7B && c <= 0x7D);
}

mta::style_settings_t lock_settings(bool locked)
{
    mta::style_settings_t settings;
    settings.set_lock(locked);
    return settings;
}

// The number after the prefix read as strtoll reads it, so "Range 9x" counts as 9; false for
// a rest without digits or beyond 64 bits.
bool range_name_number(const std::string& name, long long& number)
{
    // Callers first check that the name is longer than the prefix and starts with it. strtoll
    // skips leading blanks and accepts a sign, so "Range -3" reads as -3, which the caller then
    // drops.
    const char* rest = name.c_str() + range_name_prefix.size();
    char* end = nullptr;
    // Cleared first so that a stale ERANGE left by earlier code cannot reject the name.
    errno = 0;
    number = std::strtoll(rest, &end, 10);
    return end != rest && errno != ERANGE;
}

// A reversed range would lock nothing and be saved the wrong way round.
bool ordered(const range_t& range)
{
    return range.first.row <= range.last.row && range.first.col <= range.last.col;
}

} // namespace

// Names stay unique: a record whose name is already present is refused and false is returned.
bool insert_protected_range(protected_ranges& ranges, protected_range record)
{
    if (std::any_of(ranges.begin(), ranges.end(), [&](const protected_range& r) { return r.name == record.name; }))
        return false;
    ranges.push_back(std::move(record));
    return true;
}

bool worktable_t::protect(protect_items_enum items, const char* password)
{
    const std::size_t length = password ? std::strlen(password) : 0;
    // A null password counts as empty and passes; on a bad byte, refuse's result is returned.
    if (!std::all_of(password, password + length, [](char c) { return allowed_password_byte(static_cast<unsigned char>(c)); }))
        return refuse("The password contains illegal characters.\n"
                      "Use strong passwords that combine uppercase and lowercase letters, numbers, and symbols.");

    sheet_protection protection;
    protection.sheet = true;
    // Only the low 15 item bits are kept.
    protection.items = items & 0x7FFFu;
    if (length > 0) {
        char digits[5];
        // The hash is written as four uppercase hex digits, so a hash of 0x1A becomes "001A"; an
        // empty password leaves the field unset.
        std::snprintf(digits, sizeof digits, "%04X", GetPasswordHash(password, static_cast<int>(length)));
        protection.password = digits;
    }
    // Replaces the whole record, so any earlier password is dropped.
    m_data.protection = std::move(protection);
    return true;
}

void worktable_t::unprotect()
{
    if (!m_data.protection.sheet)
        return;
    // Locks every cell again, undoing the sheet-wide unlock that protect_range applies.
    set_table_style(lock_settings(true));
    m_data.protection = sheet_protection{};
}

bool worktable_t::protect_range(const range_t& range)
{
    if (!valid_range(range) || !ordered(range))
        return refuse("The range is invalid.");
    // The whole sheet is unlocked first and the range is locked after it, so that the range's
    // cells end up locked while the rest stays open.
    set_table_style(lock_settings(false));
    set_range_style(range, lock_settings(true));
    return protect(protect_all_but_selection, nullptr);
}

bool worktable_t::set_editable_range(const range_t& range)
{
    if (!valid_range(range) || !ordered(range))
        return refuse("The range is invalid.");
    protected_range record;
    record.name = generate_allowing_edit_range_name__();
    record.sqref = range;
    insert_protected_range(m_data.editable_ranges, std::move(record));
    // Protecting again without a password replaces any password set before.
    return protect(protect_all_but_selection, nullptr);
}

// Each out pointer may be null; the returned name points into the stored record and stays valid
// until the list changes.
const char* worktable_t::get_editable_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const
{
    if (index < 0 || index >= editable_range_count()) {
        refuse("Index out of range.");
        return nullptr;
    }
    const protected_range& entry = m_data.editable_ranges[static_cast<std::size_t>(index)];
    if (first_row)
        *first_row = entry.sqref.first.row;
    if (first_col)
        *first_col = entry.sqref.first.col;
    if (last_row)
        *last_row = entry.sqref.last.row;
    if (last_col)
        *last_col = entry.sqref.last.col;
    return entry.name.c_str();
}

bool worktable_t::delete_editable_range(int index)
{
    if (index < 0 || index >= editable_range_count())
        return refuse("Index out of range.");
    m_data.editable_ranges.erase(m_data.editable_ranges.begin() + index);
    return true;
}

// With "Range 2" and "Range 5" stored, the largest number is 5; names with no positive number
// after the prefix are skipped. next_numbered_name gets that number and a check for names already
// taken.
std::string worktable_t::generate_allowing_edit_range_name__() const
{
    unsigned long long largest = 0;
    for (const auto& range : m_data.editable_ranges) {
        long long number = 0;
        if (range.name.size() > range_name_prefix.size() && range.name.starts_with(range_name_prefix) &&
            range_name_number(range.name, number) && number > 0)
            largest = std::max(largest, static_cast<unsigned long long>(number));
    }
    return next_numbered_name(range_name_prefix, largest, [this](const std::string& name) {
        return std::any_of(m_data.editable_ranges.begin(), m_data.editable_ranges.end(),
                           [&](const protected_range& r) { return r.name == name; });
    });
}

} // namespace xq
