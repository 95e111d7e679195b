#include "common/include/general_error.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/temp_file.h"
#include "xqsheet/document/xml_document.h"

namespace xq_fuzz {

// Input: the bytes of a package. Loads it into a fresh document, as the public interface does;
// a refusal is one of the library's own errors, and the document is destroyed either way.
void package_load(bytes_t bytes)
{
    const temp_file_t file(bytes);
    xq::xml_document_t document;
    document.set_file_format(xq::file_format_enum::grid_entity);
    try {
        document.load(file.path.c_str(), false);
    } catch (const xq::general_error&) {
    }
}

} // namespace xq_fuzz
