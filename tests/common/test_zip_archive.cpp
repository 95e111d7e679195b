/*
 * Tests zip_archive end to end on archives written by write_zip into scratch folders: folder
 * creation, local header fields, listing and name lookups, buffered and direct reads,
 * archive_error messages, archive comments of every allowed length, and saving. Failed saves are
 * provoked with a file-size limit and must leave the earlier file and its folder untouched, and a
 * save through a symbolic link must replace the target while keeping its mode. archive_failure
 * turns an expected archive_error into its message text, and text_of builds compressible filler of
 * an exact length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

#include "common/include/general_error.h"
#include "common/include/ziputil/zip_archive.h"
#include "tests/common/zip_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace zip_test;
using xq::zip_archive;

// Only archive_error is caught; a normal return gives "no failure", and any other exception
// escapes and fails the test.
template <class F>
std::string archive_failure(F&& f)
{
    try {
        f();
    } catch (const xq::archive_error& e) {
        return e.what();
    }
    return "no failure";
}

std::string text_of(std::size_t n)
{
    // Each cell's numbers come from the current length, so the text compresses well without being
    // one repeated block; resize then cuts it to exactly n, possibly in the middle of a tag.
    std::string s;
    while (s.size() < n)
        s += "<c r=\"A" + std::to_string(s.size()) + "\"><v>" + std::to_string(s.size() * 7) + "</v></c>";
    s.resize(n);
    return s;
}

TEST(ZipArchive, WritesAndListsEntries)
{
    scratch_dir dir;
    const fs::path file = dir.path / "outer" / "inner" / "book.xlsx";
    // xl/ plus 297 letters makes a 300-byte name; the twin differs only in its last byte.
    const std::string long_name = "xl/" + std::string(297, 'n');
    // Two names equal in their first 256 bytes: only full names keep them apart.
    const std::string long_twin = long_name.substr(0, 299) + "m";
    const entry_list entries = {{"[Content_Types].xml", text_of(3000)},
                                {"xl/workbook.xml", text_of(100)},
                                {long_name, "long one"},
                                {long_twin, "long two"},
                                {"empty", ""}};
    // write_zip creates the missing outer and inner folders.
    write_zip(file, entries);
    EXPECT_TRUE(fs::is_directory(dir.path / "outer" / "inner"));
    // Nothing but the archive is left in its folder.
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

    // Local header of the first entry: method 8, time 0, date 1980-02-01.
    const std::string bytes = read_file(file);
    ASSERT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    // Bytes 8, 10 and 12 of a local header hold the method, time and date fields, read
    // little-endian.
    EXPECT_EQ(le16(bytes, 8), 8u);
    EXPECT_EQ(le16(bytes, 10), 0u);
    EXPECT_EQ(le16(bytes, 12), 0x41u);

    zip_archive zip;
    zip.open_zip_file(file.string());
    // The listing keeps the order in which the entries were written.
    ASSERT_EQ(zip.entries().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(zip.entries()[i].name, entries[i].first);
        EXPECT_EQ(zip.get_stream_size(entries[i].first), entries[i].second.size());
        EXPECT_EQ(read_buffered(zip, entries[i].first), entries[i].second);
    }
    EXPECT_EQ(zip.get_if_equals(long_twin), long_twin);
    // A hit returns a view of the name stored in the listing, pointing at the same characters; a
    // miss, including one that differs only in case, returns an empty view with null data and
    // gives a stream size of 0.
    EXPECT_EQ(zip.get_if_equals("xl/workbook.xml").data(), zip.entries()[1].name.data());
    EXPECT_EQ(zip.get_if_equals("xl/Workbook.xml").data(), nullptr);
    EXPECT_EQ(zip.get_stream_size("xl/Workbook.xml"), 0u);
    // contains matches any part of an entry name, so the empty string is found in any archive with
    // an entry but not in one with no entries.
    EXPECT_TRUE(zip.contains("workbook.xml"));
    EXPECT_TRUE(zip.contains(""));
    EXPECT_FALSE(zip_archive().contains(""));
    EXPECT_FALSE(zip.contains("Workbook.xml"));
    zip.close_zip_file();
    EXPECT_EQ(zip.get_unz_file_handle(), nullptr);
}

TEST(ZipArchive, BufferedReadsDeliverAQuarterUpToTheStagingSize)
{
    scratch_dir dir;
    const fs::path file = dir.path / "a.zip";
    const std::string a = text_of(3000), b = text_of(150000);
    write_zip(file, {{"a", a}, {"b", b}});
    zip_archive zip;
    zip.open_zip_file(file.string());

    std::string buffer(100000, '\0');
    // A buffered read delivers a quarter of the requested length, capped at 2048: 8192 gives 2048,
    // 400 gives 100, 40 gives 10, and the 3000-byte entry ends with 3000 - 2048 = 952.
    EXPECT_EQ(zip.read("a", buffer.data(), 8192, false), 2048);
    EXPECT_EQ(buffer.substr(0, 2048), a.substr(0, 2048));
    EXPECT_EQ(zip.read("a", buffer.data(), 8192, false), 952);
    EXPECT_EQ(buffer.substr(0, 952), a.substr(2048));
    EXPECT_EQ(zip.read("a", buffer.data(), 8192, false), 0);

    // Requests beyond 8192 bytes still get no more than 2048 bytes.
    EXPECT_EQ(zip.read("b", buffer.data(), 100000, false), 2048);
    EXPECT_EQ(zip.read("b", buffer.data(), 400, false), 100);
    EXPECT_EQ(buffer.substr(0, 100), b.substr(2048, 100));

    // Switching entries abandons the open one; coming back starts it again.
    EXPECT_EQ(zip.read("a", buffer.data(), 40, false), 10);
    EXPECT_EQ(buffer.substr(0, 10), a.substr(0, 10));
    EXPECT_EQ(zip.read("b", buffer.data(), 40, false), 10);
    EXPECT_EQ(buffer.substr(0, 10), b.substr(0, 10));

    // Every piece is full until the entry's end, wherever the inflated blocks end.
    std::string all;
    std::vector<int> counts;
    while (int n = zip.read("b", buffer.data(), 8192, false)) {
        counts.push_back(n);
        all.append(buffer.data(), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(all, b.substr(10));
    // After the first 10 bytes, the remaining 149990 bytes in pieces of 2048 take 74 reads, the
    // last carrying 149990 - 73*2048 = 486.
    ASSERT_EQ(counts.size(), (b.size() - 10 + 2047) / 2048);
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end() - 1, [](int n) { return n == 2048; }));

    // Fewer than 4 bytes asked: 0, and the entry is closed.
    EXPECT_EQ(zip.read("b", buffer.data(), 3, false), 0);
    EXPECT_EQ(zip.read("b", buffer.data(), 40, false), 10);
    EXPECT_EQ(buffer.substr(0, 10), b.substr(0, 10));
}

TEST(ZipArchive, DirectReadTakesWholeEntry)
{
    scratch_dir dir;
    const fs::path file = dir.path / "a.zip";
    const std::string a = text_of(70000);
    write_zip(file, {{"a", a}, {"img.png", random_bytes(5000)}});
    zip_archive zip;
    zip.open_zip_file(file.string());

    std::string buffer(zip.get_stream_size("a"), '\0');
    // A direct read fills the buffer up to the requested length in one call and leaves no entry
    // open.
    ASSERT_EQ(zip.read("a", buffer.data(), static_cast<std::uint32_t>(buffer.size()), true), 70000);
    EXPECT_EQ(buffer, a);
    // No entry is left open: the next read starts from the beginning.
    EXPECT_EQ(zip.read("a", buffer.data(), 400, false), 100);
    EXPECT_EQ(buffer.substr(0, 100), a.substr(0, 100));
    // A direct read goes on where buffered reads of the same entry stopped.
    EXPECT_EQ(zip.read("a", buffer.data(), 70000, true), 69900);
    EXPECT_EQ(buffer.substr(0, 69900), a.substr(100));
    // A direct read of a prefix is no damage.
    EXPECT_EQ(zip.read("a", buffer.data(), 10, true), 10);

    const std::vector<char> whole = zip.read_entry("img.png");
    EXPECT_EQ(std::string(whole.begin(), whole.end()), random_bytes(5000));
}

TEST(ZipArchive, Messages)
{
    scratch_dir dir;
    const fs::path file = dir.path / "a.zip";
    write_zip(file, {{"a", "x"}});
    write_file(dir.path / "plain.txt", "not an archive");
    const std::string create_error = "'. Please check if the file has been opened or if the file name is illegal.";

    // Every case runs on a fresh zip_archive and compares the whole archive_error text; a path
    // ending in a separator has an empty file name, so it gets the same message as an empty path.
    struct {
        const char* label;
        std::function<void(zip_archive&)> run;
        std::string message;
    } const cases[] = {
        {"empty path", [](zip_archive& z) { z.create_zip_file(""); }, "The saved file name cannot be empty."},
        {"folder path", [&](zip_archive& z) { z.create_zip_file((dir.path / "sub/").string()); },
         "The saved file name cannot be empty."},
        {"existing folder", [&](zip_archive& z) { z.create_zip_file(dir.path.string()); },
         "Can not create file: '" + dir.path.string() + create_error},
        {"missing file", [&](zip_archive& z) { z.open_zip_file((dir.path / "none.zip").string()); },
         "Can not open file: " + (dir.path / "none.zip").string()},
        {"not an archive", [&](zip_archive& z) { z.open_zip_file((dir.path / "plain.txt").string()); },
         "Can not open file: " + (dir.path / "plain.txt").string()},
        {"folder as archive", [&](zip_archive& z) { z.open_zip_file(dir.path.string()); },
         "Can not open file: " + dir.path.string()},
        {"missing entry",
         [&](zip_archive& z) {
             z.open_zip_file(file.string());
             char c;
             z.read("A", &c, 1, true);
         },
         "can not open file in zip: A"},
        {"no archive open", [](zip_archive& z) { z.open_file_in_zip("a"); }, "can not open file in zip: a"},
        {"read with no entry open", [](zip_archive& z) { char c[8]; z.get_stream(c, 8); },
         "error ocured while reading file in zip."},
        {"add without writer", [](zip_archive& z) { z.add_file_to_zip("x.xml"); },
         "Failed to add 'x.xml' to the compressed file."},
        {"write without writer", [](zip_archive& z) { z.write_file_stream("x.xml", "ab", 2); },
         "Failed to write file: x.xml"},
        {"name too long for a ZIP header",
         [&](zip_archive& z) {
             z.create_zip_file((dir.path / "b.zip").string());
             // 70000 bytes do not fit the 16-bit name length of a ZIP header, so adding fails, and
             // the unfinished b.zip must not remain, as checked after the loop.
             z.add_file_to_zip(std::string(70000, 'n'));
         },
         "Failed to add '" + std::string(70000, 'n') + "' to the compressed file."},
    };
    for (const auto& c : cases) {
        zip_archive zip;
        EXPECT_EQ(archive_failure([&] { c.run(zip); }), c.message) << c.label;
    }
    EXPECT_FALSE(fs::exists(dir.path / "b.zip"));
    // A folder that cannot be created because a plain file lies in its path raises
    // filesystem_error rather than archive_error.
    EXPECT_THROW(zip_archive().create_zip_file((dir.path / "plain.txt" / "x.zip").string()), fs::filesystem_error);
}

// The end record sits before the archive comment, which may be 65,535 bytes long; readers
// that search only the last 65,535 bytes for the record miss it past a comment of 65,513.
TEST(ZipArchive, CommentsOfEveryAllowedLengthAreRead)
{
    scratch_dir dir;
    const fs::path file = dir.path / "a.zip";
    write_zip(file, {{"xl/workbook.xml", text_of(500)}});
    const std::string plain = read_file(file);
    // Written without a comment, so the 22-byte end record closes the file.
    ASSERT_EQ(plain.compare(plain.size() - 22, 4, "PK\x05\x06"), 0);
    for (const std::size_t length : {std::size_t{1}, std::size_t{65513}, std::size_t{65514}, std::size_t{65535}}) {
        SCOPED_TRACE(length);
        std::string bytes = plain;
        // The last two bytes of the end record are its comment length, little-endian; patching
        // them and appending that many bytes gives a valid commented archive. A search of the last
        // 65535 bytes reaches the 22-byte record only while 22 + length <= 65535, that is, up to a
        // length of 65513.
        bytes[bytes.size() - 2] = static_cast<char>(length & 0xFF);
        bytes[bytes.size() - 1] = static_cast<char>(length >> 8);
        bytes += std::string(length, 'c');
        const fs::path commented = dir.path / "commented.zip";
        write_file(commented, bytes);
        zip_archive zip;
        ASSERT_EQ(archive_failure([&] { zip.open_zip_file(commented.string()); }), "no failure");
        EXPECT_EQ(read_buffered(zip, "xl/workbook.xml"), text_of(500));
    }
}

// Saves the payload into target while the process may not write more than limit bytes to a
// file: an injected failure of the disk, met on a write or only on the final flush.
void save_under_file_size_limit(const fs::path& target, const std::string& payload, rlim_t limit, bool close)
{
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // process, so the archive code sees an ordinary failed write.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = limit;
    bool write_failed = false;
    bool close_failed = false;
    {
        zip_archive zip;
        zip.create_zip_file(target.string());
        // The limit starts only after the archive is created and is lifted again once the archive
        // object is destroyed, so it covers just adding, writing and closing.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        try {
            zip.add_file_to_zip("xl/worksheets/sheet1.xml");
            zip.write_file_stream("xl/worksheets/sheet1.xml", payload.data(), static_cast<std::uint32_t>(payload.size()));
            zip.close_file_in_zip();
        } catch (const xq::archive_error&) {
            write_failed = true;
        }
        // Closing is optional: dropping the archive without closing it must also leave the target
        // as it was.
        if (close) {
            try {
                zip.close_zip_file();
            } catch (const xq::archive_error& e) {
                close_failed = true;
                EXPECT_EQ(std::string(e.what()), "Failed to write file: " + target.string());
            }
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    if (close)
        EXPECT_TRUE(close_failed) << "a failed save reported success";
    else
        EXPECT_TRUE(write_failed);
}

TEST(ZipArchive, FailedSaveLeavesOldFileAlone)
{
    // 1 MiB of random bytes cannot shrink under a 64 KiB limit, so a write fails; the 3000-byte
    // case meets its 2048-byte limit only when the archive is flushed at close.
    struct {
        const char* label;
        std::size_t payload;
        rlim_t limit;
        bool close;
    } const cases[] = {
        {"write fails, archive closed", 1 << 20, 64 << 10, true},
        {"write fails, archive dropped", 1 << 20, 64 << 10, false},
        {"only the final flush fails", 3000, 2048, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scratch_dir dir;
        const fs::path target = dir.path / "book.xlsx";
        write_zip(target, {{"old", text_of(500)}});
        const std::string old_bytes = read_file(target);
        save_under_file_size_limit(target, random_bytes(c.payload), c.limit, c.close);
        // The target keeps its old bytes, and the folder holds no leftover file from the failed
        // save.
        EXPECT_EQ(read_file(target), old_bytes);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"book.xlsx"});
    }
}

TEST(ZipArchive, SaveReplacesTargetKeepingModeAndLinks)
{
    scratch_dir dir;
    const fs::path real = dir.path / "real.xlsx";
    const fs::path link = dir.path / "link.xlsx";
    write_zip(real, {{"old", "1"}});
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);

    // Saving through the link writes the real file: the link stays a link, the file keeps mode
    // 0640, and only the two names remain in the folder.
    write_zip(link, {{"new", "2"}});
    EXPECT_TRUE(fs::is_symlink(link));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    zip_archive zip;
    zip.open_zip_file(real.string());
    ASSERT_EQ(zip.entries().size(), 1u);
    EXPECT_EQ(zip.entries()[0].name, "new");
    zip.close_zip_file();
    EXPECT_EQ(dir.names().size(), 2u);
}

} // namespace
