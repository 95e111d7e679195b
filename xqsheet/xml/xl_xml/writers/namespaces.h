/*
 * Namespace URIs that the writers declare with xmlns or that attributes are matched against, held
 * as constexpr string views so they compare and write without allocating.
 */
#pragma once

#include <string_view>

namespace xq::ns {

inline constexpr std::string_view main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view markup_compatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr std::string_view x14ac = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
inline constexpr std::string_view x15 = "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";
inline constexpr std::string_view xr = "http://schemas.microsoft.com/office/spreadsheetml/2014/revision";
inline constexpr std::string_view xr3 = "http://schemas.microsoft.com/office/spreadsheetml/2016/revision3";
// The VML namespaces are URNs, not HTTP URIs, and are matched as exact strings like the rest.
inline constexpr std::string_view vml = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view vml_office = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view vml_excel = "urn:schemas-microsoft-com:office:excel";
// This is a relationship Type value for hyperlink records, not an element namespace.
inline constexpr std::string_view hyperlink_relationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

} // namespace xq::ns
