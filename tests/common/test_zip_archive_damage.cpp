#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/include/general_error.h"
#include "common/include/worker_pool.h"
#include "common/include/ziputil/entry_prefetch.h"
#include "common/include/ziputil/zip_archive.h"
#include "tests/common/zip_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace zip_test;
using xq::zip_archive;

const entry_list sample = {
    {"[Content_Types].xml", std::string(4000, 'x') + "<Types/>"},
    {"xl/worksheets/sheet1.xml", random_bytes(3000, 7) + std::string(9000, 'r')},
    {"xl/media/image1.png", random_bytes(1500, 9)},
};

enum class outcome { intact, refused };

// The package loader's way: inflated a block ahead on a worker.
std::string read_prefetched(zip_archive& zip, const std::string& name)
{
    static xq::worker_pool pool(1);
    zip.open_file_in_zip(name);
    xq::entry_prefetch prefetch(zip, &pool);
    std::string out;
    char buffer[5000];
    while (const std::size_t n = prefetch.read(buffer, sizeof buffer))
        out.append(buffer, n);
    return out;
}

// Every way the loader reads: the listing, buffered reads, a direct read, a whole-entry read,
// a read inflating ahead.
// Each either gives the original bytes or raises archive_error; anything else is a fault.
outcome load_everything(const fs::path& file)
{
    try {
        zip_archive zip;
        zip.open_zip_file(file.string());
        if (zip.entries().size() != sample.size())
            return outcome::refused;
        for (const auto& [name, bytes] : sample) {
            if (zip.entries().empty() || !zip.get_if_equals(name).data())
                return outcome::refused;
            EXPECT_EQ(read_buffered(zip, name), bytes) << name;
            std::string direct(bytes.size(), '\0');
            EXPECT_EQ(zip.read(name, direct.data(), static_cast<std::uint32_t>(direct.size()), true),
                      static_cast<int>(bytes.size()));
            EXPECT_EQ(direct, bytes) << name;
            const std::vector<char> whole = zip.read_entry(name);
            EXPECT_EQ(std::string(whole.begin(), whole.end()), bytes) << name;
            EXPECT_EQ(read_prefetched(zip, name), bytes) << name;
        }
        zip.close_zip_file();
        return outcome::intact;
    } catch (const xq::archive_error&) {
        return outcome::refused;
    }
}

struct DamagedArchive : ::testing::Test {
    scratch_dir dir;
    fs::path good = dir.path / "good.zip";
    fs::path bad = dir.path / "bad.zip";
    std::string bytes;

    void SetUp() override
    {
        write_zip(good, sample);
        bytes = read_file(good);
    }

    std::size_t central_entry(std::size_t index) const
    {
        std::size_t at = bytes.find("PK\x01\x02");
        for (std::size_t i = 0; i < index; ++i)
            at = bytes.find("PK\x01\x02", at + 4);
        return at;
    }
};

TEST_F(DamagedArchive, TruncatedAnywhere)
{
    ASSERT_EQ(load_everything(good), outcome::intact);
    for (std::size_t length = 0; length < bytes.size(); length += 23) {
        write_file(bad, bytes.substr(0, length));
        EXPECT_EQ(load_everything(bad), outcome::refused) << "length " << length;
    }
}

TEST_F(DamagedArchive, CorruptedBytesAnywhere)
{
    // A damaged byte in an entry's data, header or the directory is caught (by inflate, the
    // CRC, the sizes) or lies where it changes nothing the loader reads.
    int refused = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        write_file(bad, damaged);
        refused += load_everything(bad) == outcome::refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedArchive, DeclaredSizeLies)
{
    const std::string& sheet = sample[1].first;
    const std::size_t size_field = central_entry(1) + 24;
    struct {
        const char* label;
        std::uint32_t declared;
    } const cases[] = {{"larger than the data", 12001}, {"smaller than the data", 100}, {"huge", 0xFFFFFFF0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string damaged = bytes;
        put_le32(damaged, size_field, c.declared);
        write_file(bad, damaged);

        zip_archive zip;
        zip.open_zip_file(bad.string());
        EXPECT_EQ(zip.get_stream_size(sheet), c.declared);
        EXPECT_THROW(read_buffered(zip, sheet), xq::archive_error);
        std::string buffer(12001, '\0');
        EXPECT_THROW(zip.read(sheet, buffer.data(), static_cast<std::uint32_t>(buffer.size()), true),
                     xq::archive_error);
        // Memory follows the bytes really there, not the declared size (ASan would refuse 4 GB).
        EXPECT_THROW(zip.read_entry(sheet), xq::archive_error);
        EXPECT_THROW(read_prefetched(zip, sheet), xq::archive_error);
        // The archive stays usable after the failure.
        EXPECT_EQ(read_buffered(zip, sample[2].first), sample[2].second);
        zip.close_zip_file();
    }
}

TEST_F(DamagedArchive, DirectoryThatCannotBeWalkedIsRefused)
{
    for (std::size_t entry : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(entry);
        std::string damaged = bytes;
        damaged[central_entry(entry) + 1] = 'X';
        write_file(bad, damaged);

        // A reused object must not keep the listing of the archive it read before.
        zip_archive zip;
        zip.open_zip_file(good.string());
        try {
            zip.open_zip_file(bad.string());
            FAIL() << "damaged directory opened";
        } catch (const xq::archive_error& e) {
            EXPECT_STREQ(e.what(), "can not get file list in zip file.");
        }
        EXPECT_TRUE(zip.entries().empty());
        EXPECT_THROW(read_buffered(zip, sample[1].first), xq::archive_error);
    }
}

TEST_F(DamagedArchive, CrcMismatchIsAReadError)
{
    // Both copies of the CRC agree with each other but not with the data.
    std::string damaged = bytes;
    for (std::size_t crc_field : {std::size_t{14}, central_entry(0) + 16})
        damaged[crc_field] = static_cast<char>(damaged[crc_field] ^ 1);
    write_file(bad, damaged);
    zip_archive zip;
    zip.open_zip_file(bad.string());
    const std::string& name = sample[0].first;
    try {
        read_buffered(zip, name);
        FAIL() << "CRC mismatch not reported";
    } catch (const xq::archive_error& e) {
        EXPECT_STREQ(e.what(), "error ocured while reading file in zip.");
    }
    std::string buffer(sample[0].second.size(), '\0');
    EXPECT_THROW(zip.read(name, buffer.data(), static_cast<std::uint32_t>(buffer.size()), true), xq::archive_error);
    EXPECT_THROW(read_prefetched(zip, name), xq::archive_error);
}

} // namespace
