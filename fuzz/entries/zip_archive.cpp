#include <cstdlib>
#include <vector>

#include "common/include/general_error.h"
#include "common/include/ziputil/zip_archive.h"
#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/temp_file.h"

namespace xq_fuzz {

namespace {

// Entries declared larger than this are read only up to it, so a bomb costs bounded time.
constexpr std::uint64_t whole_read_limit = 1u << 24;

void read_bounded(xq::zip_archive& zip, const xq::zip_archive::entry_t& entry)
{
    try {
        // A name given twice finds its first entry.
        const std::uint64_t size = zip.get_stream_size(entry.name);
        if (size <= whole_read_limit) {
            if (zip.read_entry(entry.name).size() != size)
                std::abort();
            return;
        }
        std::vector<char> buffer(1u << 16);
        std::uint64_t total = 0;
        while (total < whole_read_limit) {
            const std::int32_t n = zip.read(entry.name, buffer.data(), static_cast<std::uint32_t>(buffer.size()), false);
            if (n <= 0)
                break;
            total += static_cast<std::uint32_t>(n);
        }
    } catch (const xq::archive_error&) {
    }
}

} // namespace

// Input: the bytes of a ZIP file. Opens it, lists it and reads every entry (at most
// whole_read_limit bytes each), whole and then through buffered reads of the first piece.
void zip_archive(bytes_t bytes)
{
    const temp_file_t file(bytes);
    xq::zip_archive zip;
    try {
        zip.open_zip_file(file.path);
    } catch (const xq::archive_error&) {
        return;
    }
    for (const auto& entry : zip.entries()) {
        if (!zip.contains(entry.name))
            std::abort();
        read_bounded(zip, entry);
        try {
            char piece[512];
            zip.read(entry.name, piece, sizeof piece, false);
            zip.read(entry.name, piece, sizeof piece, true);
        } catch (const xq::archive_error&) {
        }
    }
}

} // namespace xq_fuzz
