#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xq {

class piece_deflater;

// A package file on disk: read one entry at a time, or written entry by entry.
// A new archive is written to a temporary file beside the target and renamed over it only
// when the whole archive closed successfully, so a failed save never harms the old file.
class zip_archive {
public:
    struct entry_t {
        std::string name;
        std::uint64_t size = 0; // uncompressed size as the central directory declares it
        // Where the entry stands in the central directory; names of any length are opened by it.
        std::uint64_t dir_offset = 0;
        std::uint64_t file_number = 0;
    };

    // A buffered read delivers at most this much per call...
    static constexpr std::uint32_t buffered_piece = 2048;
    // ...out of bytes inflated this many at a time: inflating in small pieces costs far more.
    static constexpr std::uint32_t staging_size = 65536;

    zip_archive();
    // Abandons an unfinished write (its temporary file is removed) and releases the reader.
    virtual ~zip_archive();

    zip_archive(const zip_archive&) = delete;
    zip_archive& operator=(const zip_archive&) = delete;

    void create_zip_file(std::string_view path);
    void add_file_to_zip(std::string_view name);
    void write_file_stream(std::string_view name, const char* bytes, std::uint32_t length);
    void close_file_in_zip();
    void close_zip_file();

    void open_zip_file(std::string_view path);
    bool contains(std::string_view name) const;
    std::string_view get_if_equals(std::string_view name) const;
    std::uint64_t get_stream_size(std::string_view name) const;
    void open_file_in_zip(std::string_view name);
    // Reads straight from the entry opened by open_file_in_zip; not to be mixed with buffered
    // reads of the same entry, which keep inflated bytes in the staging buffer.
    std::int32_t get_stream(char* buffer, std::uint32_t size);
    std::int32_t read(std::string_view name, char* buffer, std::uint32_t size, bool direct);
    // Closes the entry read to its end by get_stream, checking its checksum.
    void finish_entry();
    // The whole entry, read in bounded pieces: memory follows the bytes really inflated, never
    // the size the directory declares.
    std::vector<char> read_entry(std::string_view name);

    const std::vector<entry_t>& entries() const noexcept { return m_entries; }
    void* get_unz_file_handle() const noexcept { return m_unz; }
    void* get_zip_file_handle() const noexcept { return m_zip; }

protected:
    void file_list__();
    void zip_info__();
    static bool file_stat__(const std::string& path);

private:
    const entry_t* find_entry__(std::string_view name) const;
    bool close_entry__();
    std::uint32_t take_staged__(char* buffer, std::uint32_t size);
    void discard_writer__() noexcept;
    [[noreturn]] void fail_write__(std::string message);

    void* m_zip = nullptr;
    void* m_unz = nullptr;
    std::string m_open_entry;
    std::vector<entry_t> m_entries;
    // Opening an entry by name costs the same however many the archive holds.
    std::unordered_map<std::string_view, std::size_t> m_entry_index;

    bool m_entry_open = false;
    std::uint64_t m_open_size = 0;
    std::uint64_t m_open_read = 0;

    std::vector<char> m_staging;
    std::size_t m_staged_at = 0;
    std::size_t m_staged_end = 0;

    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    std::string m_writing_entry;
    // Deflates the entry being written, in pieces on the worker pool.
    std::unique_ptr<piece_deflater> m_deflater;
    bool m_write_failed = false;
};

} // namespace xq
