/*
 * Reads only a JPEG header through libjpeg to learn the image's width and height. libjpeg's fatal
 * errors become a false return through setjmp and longjmp, and its messages are silenced.
 */
#include "common/include/image/image_probe.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace xq::img {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump back to the probe.
struct returning_error_mgr {
    // Must stay the first member, because jump_back casts the err pointer, which points at base,
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jump_back(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<returning_error_mgr*>(info->err)->jump, 1);
}

void stay_silent(j_common_ptr) {}

} // namespace

bool probe_jpeg(std::span<const unsigned char> bytes, rect_size<int>& size)
{
    if (bytes.empty())
        return false;
    jpeg_decompress_struct info{};
    returning_error_mgr errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jump_back;
    errors.base.output_message = stay_silent;
    // A nonzero return means jump_back fired inside a later libjpeg call, so the decompressor is
    // torn down and the probe fails.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    const bool complete = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    if (complete)
        size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return complete;
}

} // namespace xq::img
