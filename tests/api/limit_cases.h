#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "xqcells/xqcells.h"

// The limits other spreadsheet programs hold a file to, as the C interface checks them: the
// API test sets each at and past its limit, and the outside test builds a workbook from the same
// calls for openpyxl and LibreOffice to open.
namespace limit_cases {

struct target {
    xq_workbook* wb;
    xq_worksheet* ws;
    xq_style* style;
};

// A text set at a given length: accepted at the cap, refused one unit past it with the message,
// the value set before kept.
struct length_case {
    const char* what;
    std::size_t cap;
    const char* message;
    // The text of the given length that this setting takes.
    std::function<std::string(std::size_t)> text;
    std::function<void(const target&, const std::string&)> set;
    std::function<std::string(const target&)> read;
};

// A number accepted from lowest to highest and refused just outside, the value before kept.
struct range_case {
    const char* what;
    int lowest;
    int highest;
    const char* message;
    std::function<void(const target&, int)> set;
    std::function<int(const target&)> read;
};

inline std::string letters(std::size_t count)
{
    return std::string(count, 'a');
}

// A header or footer text centred on the page.
inline std::string centred(std::size_t count)
{
    return "&C" + letters(count - 2);
}

inline const char* text_or_empty(const char* text)
{
    return text ? text : "";
}

inline std::vector<length_case> length_cases()
{
    return {
        {"cell text", 32767, "A cell's text is limited to 32767 characters.", letters,
         [](const target& t, const std::string& text) { ws_set_text(t.ws, 1, 1, text.c_str()); },
         [](const target& t) { return std::string(text_or_empty(ws_get_text(t.ws, 1, 1))); }},
        {"cached text of a formula", 32767, "A cell's text is limited to 32767 characters.", letters,
         [](const target& t, const std::string& text) {
             if (!ws_contains_formula(t.ws, 2, 1))
                 ws_set_formula(t.ws, 2, 1, "1+1");
             ws_set_formula_string(t.ws, 2, 1, text.c_str());
         },
         [](const target& t) { return std::string(text_or_empty(ws_get_text(t.ws, 2, 1))); }},
        // 1+1+...+1, or 11+1+...+1 for an even length.
        {"formula", 8192, "A formula is limited to 8192 characters.",
         [](std::size_t length) {
             std::string formula = length % 2 == 0 ? "11" : "1";
             while (formula.size() < length)
                 formula += "+1";
             return formula;
         },
         [](const target& t, const std::string& text) { ws_set_formula(t.ws, 3, 1, text.c_str()); },
         [](const target& t) { return std::string(text_or_empty(ws_get_formula_expr(t.ws, 3, 1))); }},
        {"hyperlink", 2079, "A hyperlink is limited to 2079 characters.",
         [](std::size_t length) { return "https://example.com/" + letters(length - 20); },
         [](const target& t, const std::string& text) { ws_add_hyperlink(t.ws, text.c_str(), 4, 1, 4, 1); },
         [](const target& t) {
             return std::string(
                 text_or_empty(ws_hyperlink(t.ws, ws_hyperlink_num(t.ws) - 1, nullptr, nullptr, nullptr, nullptr)));
         }},
        {"header", 255, "A header or footer is limited to 255 characters.", centred,
         [](const target& t, const std::string& text) { ws_set_page_header(t.ws, text.c_str()); },
         [](const target& t) { return std::string(text_or_empty(ws_page_header(t.ws))); }},
        {"footer", 255, "A header or footer is limited to 255 characters.", centred,
         [](const target& t, const std::string& text) { ws_set_page_footer(t.ws, text.c_str()); },
         [](const target& t) { return std::string(text_or_empty(ws_page_footer(t.ws))); }},
        // 0"aa...a": a literal after a digit placeholder.
        {"number format", 255, "A number format code is limited to 255 characters.",
         [](std::size_t length) { return "0\"" + letters(length - 3) + "\""; },
         [](const target& t, const std::string& text) { style_set_numfmt(t.style, text.c_str()); },
         [](const target& t) { return std::string(text_or_empty(style_numfmt_code(t.style))); }},
        {"font name", 31, "A font name is limited to 31 characters.", letters,
         [](const target& t, const std::string& text) { style_set_font(t.style, text.c_str(), 0); },
         [](const target& t) { return std::string(text_or_empty(style_font_name(t.style))); }},
    };
}

inline std::vector<range_case> range_cases()
{
    return {
        {"font size", 1, 409, "A font size must lie between 1 and 409 points.",
         [](const target& t, int size) { style_set_font_size(t.style, size); },
         [](const target& t) { return style_font_size(t.style); }},
        {"indent", 0, 250, "An indent must lie between 0 and 250.",
         [](const target& t, int level) { style_set_indent(t.style, level); },
         [](const target& t) { return style_indent(t.style); }},
    };
}

} // namespace limit_cases
