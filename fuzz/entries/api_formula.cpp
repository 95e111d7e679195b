#include <cstdlib>
#include <string>

#include "xqcells/xqcells.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/private_folder.h"

namespace xq_fuzz {

// Input: the text of a formula, set through the public interface in a sheet holding a few
// values it may refer to, then saved. A formula the sheet accepts must save.
void api_formula(bytes_t bytes)
{
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    xq_document* doc = create_document();
    xq_worksheet* ws = doc ? wb_add_worksheet(doc_get_workbook(doc), "Data") : nullptr;
    if (!ws)
        std::abort();
    ws_set_num(ws, 1, 1, 2.5);
    ws_set_text(ws, 1, 2, "text");
    ws_set_boolean(ws, 2, 1, 1);
    const bool accepted = ws_set_formula(ws, 3, 3, text.c_str()) == 1;
    save_and_release(doc, accepted);
}

} // namespace xq_fuzz
