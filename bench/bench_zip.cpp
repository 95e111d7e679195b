// ZIP entry write and read through xq::zip_archive against the same work done with zlib alone:
// a raw deflate stream at the same level plus its CRC-32, written to and read from a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "bench/sheet_xml.h"
#include "common/include/ziputil/zip_archive.h"

namespace {

namespace fs = std::filesystem;

// Entry path inside the archive; the write and both zip read benchmarks use it, so the readers
// find the entry write_zip stored.
const char* const entry_name = "xl/worksheets/sheet1.xml";
// The XML writer hands its sink 4 KB at a time; the loader asks for 8 KB at a time.
constexpr std::size_t writer_piece = 4096;
constexpr std::uint32_t loader_request = 8192;
// zlib_in is the file-read chunk of the zlib inflate loop; zlib_out is the output buffer of both
// zlib loops and the buffer of the stream read.
constexpr std::size_t zlib_in = 16384, zlib_out = 65536;

// Shared inputs: a folder under the temp directory named with the pid so parallel runs stay apart,
// the two output paths, and the sheet XML generated once.
struct bench_files {
    fs::path dir = fs::temp_directory_path() / ("xq_bench_zip_" + std::to_string(::getpid()));
    fs::path zip = dir / "sheet.xlsx";
    fs::path raw = dir / "sheet.deflate";
    std::string xml = xq_bench::make_sheet_xml(100000, 10);

    bench_files() { fs::create_directories(dir); }
    ~bench_files() { fs::remove_all(dir); }
};

bench_files& files()
{
    // Function-local static: built on the first call from whichever benchmark runs first, reused
    // by all, and its destructor removes the folder at exit.
    static bench_files f;
    return f;
}

void write_zip(const bench_files& f)
{
    xq::zip_archive zip;
    zip.create_zip_file(f.zip.string());
    zip.add_file_to_zip(entry_name);
    // Feeds the entry in 4 KB slices like the XML writer; the last slice is shorter, e.g. 10,000
    // bytes go as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < f.xml.size(); at += writer_piece) {
        const std::size_t n = std::min(writer_piece, f.xml.size() - at);
        zip.write_file_stream(entry_name, f.xml.data() + at, static_cast<std::uint32_t>(n));
    }
    zip.close_file_in_zip();
    zip.close_zip_file();
}

uLong write_raw(const bench_files& f)
{
    FILE* out = std::fopen(f.raw.c_str(), "wb");
    z_stream s{};
    // Negative window bits give raw deflate with no zlib header or trailer, the form a ZIP entry
    // stores; 8 is zlib's default memory level.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> buffer(zlib_out);
    // Raw deflate carries no checksum, so the CRC-32 a ZIP entry records is computed separately to
    // match the archive's work.
    uLong crc = crc32(0, nullptr, 0);
    // The <= lets an empty string still reach one zero-length Z_FINISH call; for any other size
    // the piece ending at the size sets Z_FINISH and the break leaves.
    for (std::size_t at = 0; at <= f.xml.size(); at += writer_piece) {
        const std::size_t n = std::min(writer_piece, f.xml.size() - at);
        auto* in = reinterpret_cast<const Bytef*>(f.xml.data() + at);
        crc = crc32(crc, in, static_cast<uInt>(n));
        s.next_in = const_cast<Bytef*>(in);
        s.avail_in = static_cast<uInt>(n);
        const int flush = at + n == f.xml.size() ? Z_FINISH : Z_NO_FLUSH;
        // Repeats while deflate filled the whole buffer, since more output may still be pending; a
        // partly filled buffer means this input is consumed.
        do {
            s.next_out = buffer.data();
            s.avail_out = static_cast<uInt>(buffer.size());
            deflate(&s, flush);
            std::fwrite(buffer.data(), 1, buffer.size() - s.avail_out, out);
        } while (s.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&s);
    std::fclose(out);
    return crc;
}

void BM_zip_write(benchmark::State& state)
{
    auto& f = files();
    for (auto _ : state)
        write_zip(f);
    // Throughput counts uncompressed bytes in all five benchmarks, so their rates compare.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xml.size()));
    // Size of the last archive written, in decimal megabytes, to set against the zlib run.
    state.counters["compressed_MB"] = static_cast<double>(fs::file_size(f.zip)) / 1e6;
}

void BM_zlib_deflate(benchmark::State& state)
{
    auto& f = files();
    for (auto _ : state)
        benchmark::DoNotOptimize(write_raw(f));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xml.size()));
    state.counters["compressed_MB"] = static_cast<double>(fs::file_size(f.raw)) / 1e6;
}

// Reads the entry through a fresh archive each round; read_all returns the byte count.
template <class ReadAll>
void read_zip_rounds(benchmark::State& state, ReadAll read_all)
{
    auto& f = files();
    // Written once before timing, so the archive exists whichever benchmark ran first and writing
    // stays out of the measured rounds.
    write_zip(f);
    for (auto _ : state) {
        xq::zip_archive zip;
        zip.open_zip_file(f.zip.string());
        const std::size_t total = read_all(zip);
        zip.close_zip_file();
        if (total != f.xml.size())
            throw std::runtime_error("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xml.size()));
}

// The package loader's way: buffered requests of 8 KB, each answered with at most 2 KB.
void BM_zip_read_loader(benchmark::State& state)
{
    std::vector<char> buffer(loader_request);
    read_zip_rounds(state, [&](xq::zip_archive& zip) {
        std::size_t total = 0;
        while (int n = zip.read(entry_name, buffer.data(), loader_request, false))
            total += static_cast<std::size_t>(n);
        return total;
    });
}

// The same entry in pieces of 64 KB.
void BM_zip_read_stream(benchmark::State& state)
{
    std::vector<char> buffer(zlib_out);
    read_zip_rounds(state, [&](xq::zip_archive& zip) {
        zip.open_file_in_zip(entry_name);
        std::size_t total = 0;
        while (int n = zip.get_stream(buffer.data(), static_cast<std::uint32_t>(buffer.size())))
            total += static_cast<std::size_t>(n);
        return total;
    });
}

void BM_zlib_inflate(benchmark::State& state)
{
    auto& f = files();
    // Makes the raw file and keeps its CRC, which each round must reproduce.
    const uLong expected_crc = write_raw(f);
    std::vector<unsigned char> in(zlib_in), out(zlib_out);
    for (auto _ : state) {
        FILE* file = std::fopen(f.raw.c_str(), "rb");
        z_stream s{};
        inflateInit2(&s, -MAX_WBITS);
        uLong crc = crc32(0, nullptr, 0);
        std::size_t total = 0;
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            // A read of 0 bytes means the file is exhausted; the outer loop also ends once inflate
            // reports Z_STREAM_END.
            s.avail_in = static_cast<uInt>(std::fread(in.data(), 1, in.size(), file));
            s.next_in = in.data();
            if (s.avail_in == 0)
                break;
            do {
                s.next_out = out.data();
                s.avail_out = static_cast<uInt>(out.size());
                result = inflate(&s, Z_NO_FLUSH);
                const std::size_t n = out.size() - s.avail_out;
                crc = crc32(crc, out.data(), static_cast<uInt>(n));
                total += n;
            } while (s.avail_out == 0 && result == Z_OK);
        }
        inflateEnd(&s);
        std::fclose(file);
        if (total != f.xml.size() || crc != expected_crc)
            throw std::runtime_error("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xml.size()));
}

} // namespace

// MinTime is in seconds: writes run at least 3, reads at least 2; times print in milliseconds.
BENCHMARK(BM_zip_write)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_zlib_deflate)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_zip_read_loader)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_zip_read_stream)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_zlib_inflate)->Unit(benchmark::kMillisecond)->MinTime(2);
