#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/include/range.h"
#include "mta/types/tabledef_ref.h"

namespace xq::mta::formula {

class model_context;

// One cell or range reference of a formula text as the engine resolves it: its cells as
// absolute rows and columns with their "$" marks and the id of the sheet it lies on.
struct text_reference {
    range_t range;
    // Written as whole columns ("A:C") or whole rows ("1:3").
    bool whole_columns = false;
    bool whole_rows = false;
    // The sheet name written before the "!", without quotes; empty when the text names none.
    std::string sheet;
    // A structured reference ("Sales[Q1]"): what it names. Its range is the whole sheet of no
    // table, which nothing moves; a visitor only deletes it.
    std::optional<tabledef_ref> table;
    // Set by a visitor: the reference is written "#REF!".
    bool deleted = false;
    // Which end of a 3-D reference this is. A visitor deleting the end's sheet may name, in
    // `sheet`, the sheet that becomes the end in its place; the reference is "#REF!" without one.
    enum class span_end : std::uint8_t { none, first, last };
    span_end end = span_end::none;
};

using reference_visitor = std::function<void(text_reference&)>;

// The formula text (without its "=") with the references the visitor changed written anew,
// everything else kept byte for byte; nothing when no reference changed. The text is cut and
// its names resolved by the engine's own lexer and resolver, seen from a cell of the table
// table_id. A text the engine does not parse is left alone, with a warning as the last message;
// so is every text of a context whose notation is not A1. A caller that holds the engine's
// tokens of the text (a formula cell) says it parsed, and it is not parsed again.
std::optional<std::string> rewrite_references(model_context& context, int32_t table_id, std::string_view text,
                                              const reference_visitor& visit, bool parsed = false);

// The formula text (without its "=") with each sheet name written as files write it, everything
// else kept byte for byte: quoted where a reader would take it for a cell ("Q1!A1" as 'Q1'!A1,
// "Q1:Q4!A1" as 'Q1:Q4'!A1), and each 3-D span with its ends in the workbook's order
// ("Sheet3:Sheet1!A1" as Sheet1:Sheet3!A1). Nothing when the text already is so. The text is
// read as rewrite_references reads it and should be one the engine parses.
std::optional<std::string> with_sheet_names_written(model_context& context, int32_t table_id, std::string_view text);

// The sheet name as a reference writes it: quoted, apostrophes doubled, unless it is a plain
// word that no reader takes for anything else.
std::string sheet_prefix(std::string_view sheet);

} // namespace xq::mta::formula
