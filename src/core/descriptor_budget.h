#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvane {

// How a comparison spends the descriptors the process may hold, so that it
// stays far below the limit however many threads it would run and however
// many folders it walks: running out would leave it unable to say what a
// file holds.
struct DescriptorBudget {
    unsigned threads;         // the most threads examining files
    std::size_t filesAtOnce;  // the most items whose files one thread holds open together
    std::size_t heldFolders;  // the most subfolders the walk and the items under way hold open
};

// The budget under the given limit, for the threads wanted and the items of a
// chunk: what the program holds besides (its standard streams, the two
// directories, a listing, the report, the window's own) and half of the
// rest are left alone. Fewer files at once come first, then fewer threads;
// a limit too small for any of it leaves one thread that examines one item
// at a time.
DescriptorBudget PlanDescriptors(std::uint64_t openFileLimit, unsigned wantedThreads,
                                 std::size_t chunkSize);

}  // namespace quorvane
