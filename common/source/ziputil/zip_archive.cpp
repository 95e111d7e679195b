/*
 * Writes and reads zip archives through minizip. Writing goes to a temporary file beside the
 * target: create_zip_file opens it, add_file_to_zip starts an entry whose bytes write_file_stream
 * hands to a piece_deflater, which passes raw deflated output back to minizip, close_file_in_zip
 * records size and CRC, and close_zip_file renames the file over the target only if no write
 * failed. Reading lists the directory once into m_entries and a name index; open_file_in_zip jumps
 * to a stored position, get_stream inflates and counts bytes against the declared size, and read,
 * read_entry and the staging buffer build on it. Only one entry is open at a time.
 */
#include "common/include/ziputil/zip_archive.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "common/include/general_error.h"
#include "common/include/worker_pool.h"
#include "common/include/ziputil/piece_deflater.h"
#include "common/include/ziputil/unzip_open.h"

namespace xq {

namespace fs = std::filesystem;

namespace {

constexpr const char* read_error = "error ocured while reading file in zip.";
// Pieces of read_entry: large enough to be cheap, small enough that a lying directory costs little.
constexpr std::uint32_t whole_entry_piece = 1u << 20;
// The ZIP headers keep a name's length in 16 bits.
constexpr std::size_t max_entry_name = 0xFFFF;

// Atomic so that writers on several threads of one process never draw the same number; the pid in
// the name separates processes.
std::atomic<unsigned> temp_counter{0};

// Creates an empty file of a fresh name in the target's folder. The kernel applies the umask
// to 0666 as for any new file; an existing target lends its own permission bits instead.
fs::path make_temp_file(const fs::path& target)
{
    // For target "out.xlsx", pid 42 and counter 7 the name is ".out.xlsx.xq42-7.tmp".
    std::string stem(1, '.');
    stem += target.filename().string();
    stem += ".xq";
    stem += std::to_string(::getpid());
    stem += '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = target.parent_path() / (stem + std::to_string(temp_counter.fetch_add(1)) + ".tmp");
        // O_EXCL fails on a name that already exists, so another writer's file is never taken
        // over: EEXIST moves on to the next number, up to 100 tries, and any other error gives an
        // empty path.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        struct stat old {};
        // Only a regular file lends its permission bits; the type bits are masked off.
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd, old.st_mode & 07777);
        ::close(fd);
        return temp;
    }
    return {};
}

// A symbolic link keeps pointing where it did: the file it names is the one replaced.
fs::path resolve_target(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        // When the link cannot be resolved the link itself is used, and the rename later replaces
        // the link.
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            return resolved;
    }
    return path;
}

} // namespace

zip_archive::zip_archive() = default;

zip_archive::~zip_archive()
{
    // An archive not closed with close_zip_file is discarded: its temporary file is removed and
    // the target left as it was.
    discard_writer__();
    if (m_unz)
        unzClose(m_unz);
}

void zip_archive::discard_writer__() noexcept
{
    // Reset first, while m_zip is still open: the deflater's destructor waits for pieces still
    // being compressed.
    m_deflater.reset();
    if (m_zip) {
        zipClose(m_zip, nullptr);
        m_zip = nullptr;
    }
    if (!m_temp.empty()) {
        std::error_code ec;
        fs::remove(m_temp, ec);
        m_temp.clear();
    }
    m_target.clear();
    m_writing_entry.clear();
    // Cleared so that the next archive does not inherit an earlier failure.
    m_write_failed = false;
}

void zip_archive::fail_write__(std::string message)
{
    // Set before throwing, so that close_zip_file refuses the rename even when the caller catches
    // this and carries on.
    m_write_failed = true;
    throw archive_error(std::move(message));
}

void zip_archive::create_zip_file(std::string_view path)
{
    const std::string text(path);
    fs::path target(text);
    // A path such as "dir/" has no file name.
    if (!target.has_filename())
        throw archive_error("The saved file name cannot be empty.");
    if (target.has_parent_path())
        fs::create_directories(target.parent_path());

    // An earlier unfinished archive is dropped along with its temporary file.
    discard_writer__();
    target = resolve_target(target);
    std::error_code ec;
    // A directory as target gets no temporary file and ends in the error below.
    fs::path temp = fs::is_directory(target, ec) ? fs::path() : make_temp_file(target);
    void* handle = temp.empty() ? nullptr : zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (!handle) {
        if (!temp.empty())
            fs::remove(temp, ec);
        throw archive_error("Can not create file: '" + text +
                            "'. Please check if the file has been opened or if the file name is illegal.");
    }
    m_zip = handle;
    m_target = std::move(target);
    m_temp = std::move(temp);
}

void zip_archive::add_file_to_zip(std::string_view name)
{
    const std::string entry(name);
    const std::string message = "Failed to add '" + entry + "' to the compressed file.";
    if (!m_zip)
        throw archive_error(message);
    if (entry.size() > max_entry_name)
        fail_write__(message);

    zip_fileinfo info{};
    // Every entry carries 1980-02-01 00:00:00 (the month counts from 0), so output never
    // depends on the clock.
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_mon = 1;
    info.tmz_date.tm_year = 1980;
    // An entry left open is finished first, as minizip would finish it.
    if (m_deflater)
        close_file_in_zip();
    // The entry takes data deflated here (raw): minizip only stores it, with the checksum and
    // size given when it closes.
    if (zipOpenNewFileInZip2(m_zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
        fail_write__(message);
    // Kept for the sink's error message.
    m_writing_entry = entry;
    // The sink writes into m_zip and throws through fail_write__; deliver__ lets that through to
    // write or finish, where write_file_stream and close_file_in_zip catch it.
    m_deflater = std::make_unique<piece_deflater>(
        [this](const char* bytes, std::size_t length) {
            if (zipWriteInFileInZip(m_zip, bytes, static_cast<unsigned>(length)) != ZIP_OK)
                fail_write__("Failed to write file: " + m_writing_entry);
        },
        &worker_pool::shared());
}

void zip_archive::write_file_stream(std::string_view name, const char* bytes, std::uint32_t length)
{
    if (!m_zip)
        throw archive_error("Failed to write file: " + std::string(name));
    if (!m_deflater)
        fail_write__("Failed to write file: " + std::string(name));
    // Rethrown through fail_write__ so that deflater errors, such as data after the end, also mark
    // the archive failed.
    try {
        m_deflater->write(bytes, length);
    } catch (const archive_error& e) {
        fail_write__(e.what());
    }
}

void zip_archive::close_file_in_zip()
{
    if (!m_zip)
        return;
    // Moved out first, so that m_deflater is null even when finish throws; the deflater is then
    // destroyed on the way out.
    const std::unique_ptr<piece_deflater> deflater = std::move(m_deflater);
    try {
        if (deflater)
            deflater->finish();
    } catch (const archive_error& e) {
        fail_write__(e.what());
    }
    std::string entry = std::move(m_writing_entry);
    m_writing_entry.clear();
    // The size and CRC are those of the uncompressed data, summed by the deflater over its pieces.
    // With no entry open there is no deflater, and that is a failure too.
    if (!deflater || zipCloseFileInZipRaw64(m_zip, deflater->size(), deflater->crc()) != ZIP_OK)
        fail_write__("Failed to write file: " + entry);
}

void zip_archive::close_zip_file()
{
    // Closing also ends any reading, so one call releases both sides.
    if (m_unz) {
        unzClose(m_unz);
        m_unz = nullptr;
        m_entry_open = false;
        m_open_entry.clear();
    }
    if (!m_zip)
        return;

    // Any failed write before, or a failed flush now (a full disk shows here), loses the
    // archive but not the file it was to replace.
    const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    // Copied before discard_writer__ clears m_target, for the message.
    const std::string target = m_target.string();
    std::error_code ec;
    if (closed && !m_write_failed)
        fs::rename(m_temp, m_target, ec);
    if (!closed || m_write_failed || ec) {
        discard_writer__();
        throw archive_error("Failed to write file: " + target);
    }
    // Cleared so that discard_writer__ does not try to remove a path the rename has already moved
    // away.
    m_temp.clear();
    discard_writer__();
}

bool zip_archive::file_stat__(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

void zip_archive::open_zip_file(std::string_view path)
{
    const std::string text(path);
    // Checked with stat first, so a missing file fails here without calling minizip.
    void* handle = file_stat__(text) ? open_unzip(text) : nullptr;
    if (!handle)
        throw archive_error("Can not open file: " + text);
    // The previous archive is closed only once the new one has opened, so a failed open leaves it
    // readable.
    if (m_unz)
        unzClose(m_unz);
    m_unz = handle;
    m_entry_open = false;
    m_open_entry.clear();
    m_entries.clear();
    m_entry_index.clear();
    // Throws when the global info cannot be read; the handle stays set but the entry list is
    // empty.
    zip_info__();
    file_list__();
}

void zip_archive::zip_info__()
{
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(m_unz, &info) != UNZ_OK)
        throw archive_error("can not get zip information.");
}

void zip_archive::file_list__()
{
    // A directory that cannot be walked to its end is a damaged archive, never a shorter one.
    if (unzGoToFirstFile(m_unz) != UNZ_OK)
        throw archive_error("can not get file list in zip file.");
    std::vector<entry_t> entries;
    // Grown on demand: a 300-byte name is cut short by the first call, the buffer becomes 300
    // bytes and the second call reads it whole.
    std::string name(256, '\0');
    for (;;) {
        unz_file_info64 info{};
        int result = unzGetCurrentFileInfo64(m_unz, &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
        if (result == UNZ_OK && info.size_filename > name.size()) {
            name.resize(info.size_filename);
            result = unzGetCurrentFileInfo64(m_unz, &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
        }
        unz64_file_pos pos{};
        if (result != UNZ_OK || unzGetFilePos64(m_unz, &pos) != UNZ_OK)
            throw archive_error("can not get file list in zip file.");
        // Keeps the directory position and entry number, so open_file_in_zip can jump straight to
        // the entry instead of walking the directory.
        entries.push_back({name.substr(0, info.size_filename), info.uncompressed_size, pos.pos_in_zip_directory,
                           pos.num_of_file});
        result = unzGoToNextFile(m_unz);
        if (result == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (result != UNZ_OK)
            throw archive_error("can not get file list in zip file.");
    }
    m_entries = std::move(entries);
    // The first entry of a name is the one opened, as a search from the front would find.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entry_index.emplace(m_entries[i].name, i);
}

const zip_archive::entry_t* zip_archive::find_entry__(std::string_view name) const
{
    auto it = m_entry_index.find(name);
    return it == m_entry_index.end() ? nullptr : &m_entries[it->second];
}

bool zip_archive::contains(std::string_view name) const
{
    // Matches a suffix, not a whole name: "a.xml" matches both "dir/a.xml" and "data.xml", and an
    // empty name matches whenever the archive has any entry.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const entry_t& e) { return std::string_view(e.name).ends_with(name); });
}

std::string_view zip_archive::get_if_equals(std::string_view name) const
{
    const entry_t* entry = find_entry__(name);
    return entry ? std::string_view(entry->name) : std::string_view();
}

std::uint64_t zip_archive::get_stream_size(std::string_view name) const
{
    const entry_t* entry = find_entry__(name);
    return entry ? entry->size : 0;
}

void zip_archive::open_file_in_zip(std::string_view name)
{
    // Opening an entry closes the one open before it, along with its staged bytes.
    if (m_entry_open)
        close_entry__();
    const entry_t* entry = m_unz ? find_entry__(name) : nullptr;
    unz64_file_pos pos{};
    if (entry) {
        pos.pos_in_zip_directory = entry->dir_offset;
        pos.num_of_file = entry->file_number;
    }
    if (!entry || unzGoToFilePos64(m_unz, &pos) != UNZ_OK || unzOpenCurrentFile(m_unz) != UNZ_OK)
        throw archive_error("can not open file in zip: " + std::string(name));
    m_entry_open = true;
    m_open_entry = entry->name;
    m_open_size = entry->size;
    m_open_read = 0;
    // Staged bytes belong to the previous entry and are dropped.
    m_staged_at = m_staged_end = 0;
}

bool zip_archive::close_entry__()
{
    // The library checks the CRC here once the whole entry has been read.
    const bool ok = unzCloseCurrentFile(m_unz) == UNZ_OK;
    m_entry_open = false;
    m_open_entry.clear();
    m_open_size = 0;
    m_open_read = 0;
    m_staged_at = m_staged_end = 0;
    return ok;
}

std::int32_t zip_archive::get_stream(char* buffer, std::uint32_t size)
{
    // unzReadCurrentFile returns an int, so no request may exceed INT_MAX.
    size = std::min<std::uint32_t>(size, INT_MAX);
    const int count = m_unz ? unzReadCurrentFile(m_unz, buffer, size) : UNZ_PARAMERROR;
    // The inflated data ending before the declared size means a damaged entry, not its end.
    if (count < 0 || (count == 0 && size > 0 && m_open_read < m_open_size))
        throw archive_error(read_error);
    // Counts inflated bytes so far, which get_stream and finish_entry compare with the declared
    // size.
    m_open_read += static_cast<std::uint32_t>(count);
    return count;
}

std::int32_t zip_archive::read(std::string_view name, char* buffer, std::uint32_t size, bool direct)
{
    // Reading another name reopens from that entry's start; reading the same name again continues
    // where it left off.
    if (!m_entry_open || m_open_entry != name)
        open_file_in_zip(name);

    if (direct) {
        // A direct read may follow buffered ones of the same entry: staged bytes come first.
        size = std::min<std::uint32_t>(size, INT_MAX);
        const std::size_t staged = m_staged_end - m_staged_at;
        // With size 100, 30 bytes staged and 50 declared bytes left unread, expected is 80; fewer
        // or more bytes mean a damaged entry.
        const std::uint64_t expected = std::min<std::uint64_t>(size, m_open_size - m_open_read + staged);
        const auto from_staging = static_cast<std::uint32_t>(std::min<std::size_t>(size, staged));
        std::uint32_t count = take_staged__(buffer, from_staging);
        bool ok = true;
        try {
            if (count < size)
                count += static_cast<std::uint32_t>(get_stream(buffer + count, size - count));
        } catch (const archive_error&) {
            ok = false;
        }
        // A direct read always closes the entry, so the next read of that name starts again from
        // the beginning. close_entry__ comes first so it runs even when ok is already false.
        ok = close_entry__() && ok;
        if (!ok || count != expected)
            throw archive_error(read_error);
        return static_cast<std::int32_t>(count);
    }

    // A buffered read returns at most a quarter of the room, capped at buffered_piece; a room
    // below 4 bytes gives a piece of 0, and the entry is then finished.
    const std::uint32_t piece = std::min(size / 4, buffered_piece);
    std::uint32_t count = 0;
    try {
        count = take_staged__(buffer, piece);
    } catch (const archive_error&) {
        close_entry__();
        throw;
    }
    if (count != 0)
        return static_cast<std::int32_t>(count);
    // No bytes left: the entry has been read out and is closed.
    finish_entry();
    return 0;
}

void zip_archive::finish_entry()
{
    // Taken before closing, since close_entry__ resets the counters. A bad CRC is reported only
    // for an entry read to its end; one left part-way closes without error.
    const bool finished = m_open_read == m_open_size;
    if (!close_entry__() && finished)
        throw archive_error(read_error);
}

std::uint32_t zip_archive::take_staged__(char* buffer, std::uint32_t size)
{
    std::uint32_t taken = 0;
    while (taken < size) {
        if (m_staged_at == m_staged_end) {
            // Allocated on first use and kept for later entries.
            if (m_staging.empty())
                m_staging.resize(staging_size);
            m_staged_at = 0;
            m_staged_end = static_cast<std::size_t>(get_stream(m_staging.data(), staging_size));
            // get_stream returned 0: the entry has ended, and the count taken so far is returned.
            if (m_staged_end == 0)
                break;
        }
        const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(size - taken, m_staged_end - m_staged_at));
        std::memcpy(buffer + taken, m_staging.data() + m_staged_at, n);
        m_staged_at += n;
        taken += n;
    }
    return taken;
}

std::vector<char> zip_archive::read_entry(std::string_view name)
{
    // Always starts from the entry's beginning, closing it first if it was already open.
    open_file_in_zip(name);
    std::vector<char> bytes;
    try {
        while (m_open_read < m_open_size) {
            const std::size_t have = bytes.size();
            // The vector grows by at most whole_entry_piece at a time, so a directory that claims
            // a huge size costs memory only as data really arrives; get_stream throws if the data
            // stops before the declared size.
            const auto piece = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_open_size - m_open_read, whole_entry_piece));
            bytes.resize(have + piece);
            // Shrunk back to what get_stream delivered.
            bytes.resize(have + static_cast<std::size_t>(get_stream(bytes.data() + have, piece)));
        }
    } catch (const archive_error&) {
        close_entry__();
        throw;
    }
    // Closing checks the CRC of the whole entry.
    if (!close_entry__())
        throw archive_error(read_error);
    return bytes;
}

} // namespace xq
