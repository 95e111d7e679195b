#pragma once

#include <string_view>

// The namespace URIs and relationship types that readers match and writers declare, spelled
// once. The texts are string literals, so data() is a NUL-terminated C string.
namespace xq::ns {

inline constexpr std::string_view main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view spreadsheet_drawing =
    "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr std::string_view drawingml = "http://schemas.openxmlformats.org/drawingml/2006/main";
// r:id, r:embed and the relationship types below.
inline constexpr std::string_view relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The elements of a relationships part.
inline constexpr std::string_view package_relationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// The elements of "[Content_Types].xml".
inline constexpr std::string_view content_types = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view markup_compatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// Slicers and slicer caches; x15 holds timelines and their caches.
inline constexpr std::string_view x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
// A slicer and a timeline as a drawing shows them, by name.
inline constexpr std::string_view slicer_drawing = "http://schemas.microsoft.com/office/drawing/2010/slicer";
inline constexpr std::string_view timeslicer_drawing = "http://schemas.microsoft.com/office/drawing/2012/timeslicer";
inline constexpr std::string_view x14ac = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
inline constexpr std::string_view x15 = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";
inline constexpr std::string_view x16r2 = "http://schemas.microsoft.com/office/spreadsheetml/2015/02/main";
inline constexpr std::string_view xr = "http://schemas.microsoft.com/office/spreadsheetml/2014/revision";
inline constexpr std::string_view xr3 = "http://schemas.microsoft.com/office/spreadsheetml/2016/revision3";
inline constexpr std::string_view vml = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view vml_office = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view vml_excel = "urn:schemas-microsoft-com:office:excel";

} // namespace xq::ns

// Relationship types that no part kind names: the part kinds' own types are in their constants.
namespace xq::relationship_type {

inline constexpr std::string_view hyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

} // namespace xq::relationship_type
