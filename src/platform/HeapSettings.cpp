#include "platform/HeapSettings.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    // Fixing the mapping threshold also stops the allocator from raising it,
    // and the trim threshold with it, on its own.
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}
