#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xq::mta::formula {

// Functions newer than the first file-format version are stored in files with the prefix
// "_xlfn." (FILTER and SORT with "_xlfn._xlws."), which other programs need to know them. One
// list serves both ways: we keep formula texts without the prefix and add it when writing. The
// parameter names of LET and LAMBDA take the prefix "_xlpm." the same way.

// The prefix the function of that name is stored with, any letter case; empty for a function
// of the first version or an unknown name.
std::string_view future_function_prefix(std::string_view name);

// Whether a call of the listed function may pass that many arguments; nothing for a name the
// list does not hold.
std::optional<bool> future_function_takes(std::string_view name, int32_t count);

// The formula text with the prefix before each call of a listed function and each parameter
// name of LET and LAMBDA; strings and quoted sheet names are left as they are.
std::string add_future_prefixes(std::string_view formula);

// Whether the text holds "_xlfn." in any case: a reader strips only such texts.
bool has_future_prefix(std::string_view formula) noexcept;

// The formula text with the prefix taken off the calls of listed functions and off parameter
// names; a prefixed name the list does not hold keeps its prefix, so that writing gives it
// back unchanged.
std::string strip_future_prefixes(std::string_view formula);

} // namespace xq::mta::formula
