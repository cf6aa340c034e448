#include "platform/request_ring.h"

namespace quorvane {

// Windows takes each request with the single calls; the threads of a
// comparison give it its parallel requests.
std::unique_ptr<RequestRing> MakeRequestRing() { return nullptr; }

}  // namespace quorvane
