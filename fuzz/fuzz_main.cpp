#include <cstddef>
#include <cstdint>

#include "fuzz/entries/fuzz_entries.h"

// XQ_FUZZ_ENTRY names the entry point this program drives.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    xq_fuzz::XQ_FUZZ_ENTRY({data, size});
    return 0;
}
