#include <cstdlib>
#include <string>

#include "xqcells/xqcells.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/private_folder.h"

namespace xq_fuzz {

// Input: a number-format code, set on a style through the public interface and applied to
// cells holding a number, a negative number, a date and a text, then saved. A code the style
// accepts must save.
void api_numfmt(bytes_t bytes)
{
    const std::string code(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    xq_document* doc = create_document();
    xq_workbook* wb = doc ? doc_get_workbook(doc) : nullptr;
    xq_worksheet* ws = wb ? wb_add_worksheet(wb, "Data") : nullptr;
    xq_style* style = ws ? wb_make_normal_style(wb) : nullptr;
    if (!style)
        std::abort();
    ws_set_num(ws, 1, 1, 1234.5678);
    ws_set_num(ws, 2, 1, -0.25);
    ws_set_datetime(ws, 3, 1, 45000.75);
    ws_set_text(ws, 4, 1, "text");
    const bool accepted = style_set_numfmt(style, code.c_str()) >= 0;
    if (accepted)
        ws_set_range_style(ws, 1, 1, 4, 1, style);
    style_release(style);
    save_and_release(doc, accepted);
}

} // namespace xq_fuzz
