#include "common/include/ziputil/unzip_open.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <minizip/unzip.h>

namespace xq {

namespace {

constexpr std::uint64_t end_record_size = 22;
constexpr std::uint64_t max_comment = 0xFFFF;
// How far back from its end minizip looks for the record's signature.
constexpr std::uint64_t minizip_reach = 0xFFFF;
constexpr unsigned char end_signature[] = {'P', 'K', 5, 6};

// The offset just past the last complete end record that minizip would not find, else the
// file's size (minizip finds the record, or there is none and the open fails as it should).
std::uint64_t visible_end(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat status {};
    std::uint64_t size = 0;
    std::vector<unsigned char> tail;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        size = static_cast<std::uint64_t>(status.st_size);
        tail.resize(static_cast<std::size_t>(std::min(size, max_comment + end_record_size)));
        const off_t from = static_cast<off_t>(size - tail.size());
        if (::pread(fd, tail.data(), tail.size(), from) != static_cast<ssize_t>(tail.size()))
            tail.clear();
    }
    ::close(fd);
    if (tail.size() < end_record_size)
        return size;
    for (std::size_t at = tail.size() - end_record_size + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, end_signature, sizeof end_signature) != 0)
            continue;
        const std::uint64_t position = size - tail.size() + at;
        return size - position <= minizip_reach ? size : position + end_record_size;
    }
    return size;
}

// A file minizip reads through the standard functions, whose end (where minizip's search for
// the end record starts) may lie before the file's own.
struct bounded_file {
    voidpf stream;
    std::uint64_t end;
};

const zlib_filefunc64_def& standard_functions()
{
    static const zlib_filefunc64_def functions = [] {
        zlib_filefunc64_def made{};
        fill_fopen64_filefunc(&made);
        return made;
    }();
    return functions;
}

voidpf ZCALLBACK open_bounded(voidpf opaque, const void* filename, int mode)
{
    const zlib_filefunc64_def& standard = standard_functions();
    voidpf stream = standard.zopen64_file(standard.opaque, filename, mode);
    if (!stream)
        return nullptr;
    return new bounded_file{stream, *static_cast<const std::uint64_t*>(opaque)};
}

uLong ZCALLBACK read_bounded(voidpf, voidpf file, void* buffer, uLong size)
{
    const zlib_filefunc64_def& standard = standard_functions();
    return standard.zread_file(standard.opaque, static_cast<bounded_file*>(file)->stream, buffer, size);
}

uLong ZCALLBACK write_bounded(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tell_bounded(voidpf, voidpf file)
{
    const zlib_filefunc64_def& standard = standard_functions();
    return standard.ztell64_file(standard.opaque, static_cast<bounded_file*>(file)->stream);
}

long ZCALLBACK seek_bounded(voidpf, voidpf file, ZPOS64_T offset, int origin)
{
    const zlib_filefunc64_def& standard = standard_functions();
    const auto* bounded = static_cast<bounded_file*>(file);
    if (origin == ZLIB_FILEFUNC_SEEK_END)
        return standard.zseek64_file(standard.opaque, bounded->stream, bounded->end + offset, ZLIB_FILEFUNC_SEEK_SET);
    return standard.zseek64_file(standard.opaque, bounded->stream, offset, origin);
}

int ZCALLBACK close_bounded(voidpf, voidpf file)
{
    const zlib_filefunc64_def& standard = standard_functions();
    auto* bounded = static_cast<bounded_file*>(file);
    const int result = standard.zclose_file(standard.opaque, bounded->stream);
    delete bounded;
    return result;
}

int ZCALLBACK error_bounded(voidpf, voidpf file)
{
    const zlib_filefunc64_def& standard = standard_functions();
    return standard.zerror_file(standard.opaque, static_cast<bounded_file*>(file)->stream);
}

} // namespace

void* open_unzip(const std::string& path)
{
    std::uint64_t end = visible_end(path);
    // Only the open reads the end, through opaque; the other functions take their file.
    zlib_filefunc64_def functions{open_bounded, read_bounded, write_bounded, tell_bounded,
                                  seek_bounded, close_bounded,  error_bounded, &end};
    return unzOpen2_64(path.c_str(), &functions);
}

} // namespace xq
