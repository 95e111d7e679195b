#include <cstdlib>

#include "common/include/image/image.h"
#include "common/include/image/image_probe.h"
#include "fuzz/entries/fuzz_entries.h"

namespace xq_fuzz {

// Input: the bytes of a picture. Probed for type and size, and loaded as an image.
void image_probe(bytes_t bytes)
{
    xq::rect_size<int> size;
    (void)xq::img::probe_image(bytes, size);
    (void)xq::img::probe_jpeg(bytes, size);
    xq::img::image_t image;
    if (image.load_from_memory(bytes.data(), bytes.size())) {
        const xq::img::image_t copy = image;
        if (!(copy == image))
            std::abort();
    }
}

} // namespace xq_fuzz
