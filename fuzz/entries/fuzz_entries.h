#pragma once

#include <cstdint>
#include <span>

// One entry point per fuzz target. Each feeds outside bytes to one reader of the library and
// lets only that reader's documented errors pass; anything else (a crash, a sanitizer report,
// an undocumented exception) is a finding. The libFuzzer programs and the crash-replay tests
// call the same functions.
namespace xq_fuzz {

using bytes_t = std::span<const std::uint8_t>;

void xml_parser(bytes_t bytes);
void zip_archive(bytes_t bytes);
void number_format(bytes_t bytes);
void formula(bytes_t bytes);
void a1_text(bytes_t bytes);
void timestamp(bytes_t bytes);
void number_text(bytes_t bytes);
void image_probe(bytes_t bytes);
void package_load(bytes_t bytes);
void shared_readers(bytes_t bytes);
void csv_text(bytes_t bytes);

// Through the public C interface, as a user of the library calls it.
void api_package(bytes_t bytes);
void api_csv(bytes_t bytes);
void api_formula(bytes_t bytes);
void api_numfmt(bytes_t bytes);
// A package loaded, its sheets deleted, its rows, columns and tables edited, and saved.
void api_edits(bytes_t bytes);

struct entry_t {
    const char* name;
    void (*run)(bytes_t);
};

inline constexpr entry_t entries[] = {
    {"xml_parser", xml_parser}, {"zip_archive", zip_archive}, {"number_format", number_format},
    {"formula", formula},       {"a1_text", a1_text},         {"timestamp", timestamp},
    {"number_text", number_text}, {"image_probe", image_probe}, {"package_load", package_load},
    {"shared_readers", shared_readers},
    {"csv_text", csv_text},
    {"api_package", api_package}, {"api_csv", api_csv}, {"api_formula", api_formula},
    {"api_numfmt", api_numfmt}, {"api_edits", api_edits},
};

} // namespace xq_fuzz
