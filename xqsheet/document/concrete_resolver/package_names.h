#pragma once

#include <string>
#include <string_view>

namespace xq {

// A name an archive entry must have to stand for a part: relative, "/"-separated, without
// empty, "." or ".." components, backslashes or a drive letter.
bool is_part_name(std::string_view name);

// A part name a loaded part may be saved under again: neither the content types entry nor a
// name in a relationships folder, which the saver writes itself.
bool is_reusable_part_name(std::string_view name);

// A reusable part name a save writes again as it stands: each "%" starts an escape of two hex
// digits that encodes neither "/", "\\" nor a character that needs none (a reader that decodes
// the name would find another part, or none), and no component ends in ".".
bool is_kept_part_name(std::string_view name);

// The name in ASCII lower case: part names that differ only in ASCII case name the same part.
std::string folded_part_name(std::string_view name);

// The folder of an entry name ("" for one at the top).
std::string_view folder_of(std::string_view name);

// The entry of a part's relationships file: xl/workbook.xml has xl/_rels/workbook.xml.rels.
std::string relationships_entry_of(std::string_view part_name);

// The path with backslashes turned into "/", and "." and empty components dropped; ".."
// removes the component before it. Returns false when a ".." would climb above the package
// root; such a ".." is dropped, so `out` never leaves the package either way.
bool normalise_part_name(std::string_view path, std::string& out);

// The path of `target` as seen from the folder of `source` (both entry names):
// from xl/worksheets/sheet1.xml, xl/drawings/drawing1.xml is ../drawings/drawing1.xml.
std::string relative_target(std::string_view source, std::string_view target);

// The entry name a relationship target stands for, seen from the source part's entry (empty:
// the package root). Throws xq::loading_error when the target climbs above the package root.
std::string resolve_target(std::string_view source, std::string_view target);

} // namespace xq
