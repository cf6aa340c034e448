#include "core/descriptor_budget.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr std::uint64_t kHeldBesides = 64;
constexpr std::size_t kFewestFilesAtOnce = 8;
constexpr std::size_t kFewestFolders = 4;

// A thread holds an item's file on each side, its ring of requests, and for a
// lookup beneath a top a path and then its file.
std::uint64_t ForOneThread(std::size_t filesAtOnce) { return 2 * std::uint64_t{filesAtOnce} + 3; }

}  // namespace

DescriptorBudget PlanDescriptors(std::uint64_t openFileLimit, unsigned wantedThreads,
                                 std::size_t chunkSize) {
    const std::uint64_t usable =
        openFileLimit > kHeldBesides ? (openFileLimit - kHeldBesides) / 2 : 0;
    const std::uint64_t forFolders = usable / 4;
    const std::uint64_t forThreads = usable - forFolders;
    DescriptorBudget budget{std::max(1u, wantedThreads), std::max<std::size_t>(1, chunkSize),
                            static_cast<std::size_t>(std::clamp<std::uint64_t>(
                                forFolders, kFewestFolders, std::uint64_t{1} << 30))};
    // The thread that pushes the items keeps a ring of its own.
    const auto needed = [&budget] {
        return (budget.threads + 1) * ForOneThread(budget.filesAtOnce);
    };
    if (needed() > forThreads) {
        const std::uint64_t each = forThreads / (budget.threads + 1);
        const std::size_t fitting = each > 3 ? static_cast<std::size_t>((each - 3) / 2) : 0;
        budget.filesAtOnce = std::min(budget.filesAtOnce, std::max(fitting, kFewestFilesAtOnce));
    }
    if (needed() > forThreads) {
        const std::uint64_t threads = forThreads / ForOneThread(budget.filesAtOnce);
        budget.threads = static_cast<unsigned>(std::max<std::uint64_t>(threads, 2) - 1);
    }
    if (budget.threads == 1) budget.filesAtOnce = 1;
    return budget;
}

}  // namespace quorvane
