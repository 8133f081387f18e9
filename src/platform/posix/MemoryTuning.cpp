#include "platform/posix/MemoryTuning.hpp"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace grove {

void returnLargeBuffersToTheSystem() {
#if defined(__GLIBC__)
    // Setting either value turns off the allocator's own adjustment of both.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace grove
