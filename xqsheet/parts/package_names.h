#pragma once

#include <string>
#include <string_view>

namespace xq {

// Names of package entries, worked out lexically: nothing here touches the file system.

// The path with backslashes turned into "/", and "." and empty components dropped; ".."
// removes the component before it. Returns false when a ".." would climb above the package
// root; such a ".." is dropped, so `out` never leaves the package either way.
bool normalise_part_name(std::string_view path, std::string& out);

// The folder of an entry name, without the final "/" (empty at the package root).
std::string_view folder_of(std::string_view name);

// The text after the last dot of the last component; a dot that begins the component does not
// count, so ".rels" has none.
std::string_view extension_of(std::string_view name);

// An XML content type: longer than 3 bytes and ending in "+xml" (case-sensitive). Such parts are
// listed by their name in "[Content_Types].xml", all others by their extension.
bool ends_in_plus_xml(std::string_view type);

// The relationships file of a part: xl/workbook.xml has xl/_rels/workbook.xml.rels.
std::string relationships_entry_of(std::string_view part_name);

// The path of `target` as seen from the folder of `source` (both entry names):
// from xl/worksheets/sheet1.xml, xl/drawings/drawing1.xml is ../drawings/drawing1.xml.
std::string relative_target(std::string_view source, std::string_view target);

} // namespace xq
