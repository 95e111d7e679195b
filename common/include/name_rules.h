#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xq {

// The rules spreadsheet programs hold names to. Each check answers an empty text for a name
// they accept, else the reason to refuse it.

// Equal when the texts differ at most in the case of their letters, of any script ("Été" and
// "ÉTÉ", "Ώρα" and "ΏΡΑ", "ς" and "Σ"), as spreadsheet programs tell defined names, tables and
// sheets apart. Two letters are the same where their simple (one-to-one) upper cases are: "ß" is
// not "ss", the Kelvin sign not "k". As LibreOffice does, "ß" is "ẞ", and Georgian and Cherokee
// letters are compared as written. Texts are compared as they are written, without normalising
// ("é" as one character or as "e" and an accent are two texts).
bool equal_ignoring_case(std::string_view a, std::string_view b) noexcept;
// The text with every letter in the one case equal_ignoring_case compares (A to Z lowered, other
// letters upper): two texts are equal ignoring case exactly when their folded texts are equal.
std::string folded_case(std::string_view text);
// Whether the text holds the part ignoring the case of A to Z, for ASCII words such as function
// names; an empty part is held by none.
bool holds_ignoring_case(std::string_view text, std::string_view part) noexcept;

// Hash and equality of texts ignoring the case of every letter, for the sets and maps of names
// that formulas look up by any view of a name.
struct hash_ignoring_case {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
};
struct same_ignoring_case {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return equal_ignoring_case(a, b); }
};

// A sheet name: 1 to 31 UTF-16 units, none of [ ] : * ? / \, no apostrophe at either end.
std::string sheet_name_problem(std::string_view name);

// A defined name or a table name: a letter, '_' or '\' first, then letters, digits, '_' and
// '.'; not a cell reference in A1 or R1C1 form, nor TRUE or FALSE; at most 255 UTF-16 units.
// Bytes of non-ASCII characters count as letters. `what` starts the message ("A defined name",
// "A table name").
std::string name_problem(std::string_view name, std::string_view what);

// Whether formulas read the name as a cell reference: in A1 form ("A1", "xfd1048576", and
// "XFE1", past the last column) or in R1C1 form ("R", "C", "R1C1", "RC2"), in any case.
bool reads_as_cell_reference(std::string_view name);

// Whether formulas read the name as a truth value: TRUE or FALSE, in any case.
bool reads_as_truth_value(std::string_view name) noexcept;

} // namespace xq
