#include "platform/process_memory.h"

namespace quorvane {

// The Windows heap gives large blocks back to the system by itself.
void ReturnLargeBuffersToTheSystem() {}

}  // namespace quorvane
