#include "engine/platform/detail/LargeBlockReuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksForReuse() {
#if defined(__GLIBC__)
    // Blocks up to a 2560 x 1440 RGBA picture come from the heap; the heap's free top is
    // returned to the system beyond twice that.
    constexpr int kMapAbove = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, 2 * kMapAbove);
#endif
}

}  // namespace engine
