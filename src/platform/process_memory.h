#pragma once

namespace quorvane {

// Has every buffer of a megabyte or more come straight from the system and
// go back to it when freed. A comparison lists A and then B, each listing of
// a million names growing its buffers step by step; left to its own rules,
// the C library on Linux would serve B's from the heap that A's left behind,
// among the blocks kept in between, and the program would hold a third more
// memory than it uses. Each program calls it once as it starts.
void ReturnLargeBuffersToTheSystem();

}  // namespace quorvane
