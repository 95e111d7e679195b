#pragma once

#include <span>

#include "common/include/image/image_type.h"
#include "common/include/rect.h"

namespace xq::img {

// Recognises a picture from its header (BMP, JPEG, PNG, GIF, TIFF, ICON, EMF, WMF, tried in
// that order, then a bitmap without its file header, which has no signature to tell it by) and
// reads its pixel size into `size` (a metafile's at 96 pixels an inch); gives none, with `size`
// untouched, when no probe fits.
image_type_enum probe_image(std::span<const unsigned char> bytes, rect_size<int>& size);

// The JPEG probe, through libjpeg's header reader.
bool probe_jpeg(std::span<const unsigned char> bytes, rect_size<int>& size);

} // namespace xq::img
