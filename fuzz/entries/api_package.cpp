#include "xqcells/xqcells.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/private_folder.h"

namespace xq_fuzz {

// Input: the bytes of a package, loaded through the public interface as a user would; a
// package that loads is saved to a second file and released. A refusal is a null document.
void api_package(bytes_t bytes)
{
    const private_folder_t folder;
    const std::string input = folder.write("input.xlsx", bytes);
    xq_document* doc = load_document(input.c_str());
    if (!doc)
        return;
    doc_save(doc, folder.path("saved.xlsx").c_str());
    doc_release(doc);
}

} // namespace xq_fuzz
