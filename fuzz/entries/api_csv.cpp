#include "xqcells/xqcells.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/private_folder.h"

namespace xq_fuzz {

namespace {

// A load that fails hands its policy back to the library, which keeps it for the next load; so
// each kind of policy is made once and reused until a document takes it.
xq_csv_policy* default_policy = nullptr;
xq_csv_policy* semicolon_policy = nullptr;

xq_csv_policy* policy(bool semicolon)
{
    xq_csv_policy*& held = semicolon ? semicolon_policy : default_policy;
    if (!held) {
        held = create_csv_policy();
        if (held && semicolon) {
            set_delimiter(held, ';');
            set_decimal_symbol(held, ',');
            set_thousand_separator(held, '.');
            set_datetime_format(held, "%d.%m.%Y %H:%M");
        }
    }
    return held;
}

void load_and_save(const private_folder_t& folder, const std::string& input, bool semicolon)
{
    xq_document* doc = load_csv(input.c_str(), policy(semicolon));
    if (!doc)
        return;
    (semicolon ? semicolon_policy : default_policy) = nullptr;
    doc_save_to_csv(doc, folder.path("saved.csv").c_str());
    doc_save(doc, folder.path("saved.xlsx").c_str());
    doc_release(doc);
}

} // namespace

// Input: a CSV text, loaded through the public interface with the default policy and with a
// ';' / ',' / '.' policy carrying a date-time format; what loads is saved as CSV and as a package.
void api_csv(bytes_t bytes)
{
    const private_folder_t folder;
    const std::string input = folder.write("input.csv", bytes);
    load_and_save(folder, input, false);
    load_and_save(folder, input, true);
}

} // namespace xq_fuzz
