#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

// Feeds every file of the folder to the entry point; a missing folder has nothing to replay.
std::size_t replay(const xq_fuzz::entry_t& entry, const fs::path& folder)
{
    if (!fs::is_directory(folder))
        return 0;
    std::size_t count = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(file.path().string());
        entry.run(bytes);
        ++count;
    }
    return count;
}

class FuzzReplay : public testing::TestWithParam<xq_fuzz::entry_t> {};

// Every input that ever made a fuzz target fail, and the seeds, pass through the same entry point.
TEST_P(FuzzReplay, SeedsAndPastCrashes)
{
    const xq_fuzz::entry_t& entry = GetParam();
    EXPECT_GT(replay(entry, fs::path(XQ_FUZZ_CORPUS_DIR) / entry.name), 0u) << "no seeds for " << entry.name;
    replay(entry, fs::path(XQ_TEST_DATA_DIR) / "crashes" / entry.name);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(xq_fuzz::entries),
                         [](const testing::TestParamInfo<xq_fuzz::entry_t>& info) { return std::string(info.param.name); });

} // namespace
