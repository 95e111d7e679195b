#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mta/types/tabledef_ref.h"

namespace xq::mta::formula {

// Reads a structured table reference such as Table1[[#Headers],[Col1]:[Col2]] whose first
// opening bracket stands at the given position (after the table name); its items in any letter
// case ("#all"). Nothing when the text is not one: an unknown "#" item, items the file format
// does not join (see below), a third column, nesting three deep, unbalanced brackets, text after
// the last bracket or a bad escape.
std::optional<tabledef_ref> read_structured_reference(std::string_view name, std::size_t bracket);

// The reference as read_structured_reference reads it, whatever items it joins: files may hold
// "Sales[[#This Row],[#Data]]", which a rename of their table or columns renames too.
std::optional<tabledef_ref> read_structured_reference_as_written(std::string_view name, std::size_t bracket);

// Whether the text would read as a structured reference but for its items: the file format has
// one item alone, "#Headers" with "#Data" and "#Data" with "#Totals", each before the columns, so
// "Sales[[#This Row],[#Data]]", "Sales[@[#Totals]]" and "Sales[[Q1],[#Data]]" are refused.
bool joins_items_files_lack(std::string_view name, std::size_t bracket);

// A column name as references write it: an apostrophe before each "[", "]", "#" and apostrophe.
std::string escaped_column_name(std::string_view column);

// The structured reference written as the file format holds it: a this-row reference written
// with an at sign ("[@Q1]", "Sales[@[Q 1]]", "Sales[@]") becomes "[[#This Row],[Q1]]" (the
// table's whole row "Sales[#This Row]"), and items typed in another letter case ("#all") take
// the file's spelling ("#All"); nothing for any other text, which files hold as written.
std::optional<std::string> structured_reference_in_file_form(std::string_view name, std::size_t bracket);

// The structured reference with the table and column names of `after` (a reference read from the
// same text, renamed) in place of those written, each column in the form it was written in; a
// reference written without the table's name stays so. Nothing when no name changed. A bracket
// at npos stands for a table's name alone ("Sales").
std::optional<std::string> renamed_structured_reference(std::string_view name, std::size_t bracket,
                                                        const tabledef_ref& after);

// The formula text with each structured reference in it replaced by what `replace` gives for it
// (given the name and the place of its first bracket); one it gives nothing for stays.
std::string with_structured_references_replaced(
    std::string_view formula, const std::function<std::optional<std::string>(std::string_view, std::size_t)>& replace);

} // namespace xq::mta::formula
