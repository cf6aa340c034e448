#include "platform/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's other headers
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quorvane {

void ReturnLargeBuffersToTheSystem() {
#ifdef __GLIBC__
    // A fixed threshold also ends glibc's raising of it each time such a
    // buffer is freed, which is what sent later ones to the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace quorvane
