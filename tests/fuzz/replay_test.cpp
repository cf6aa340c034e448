// Replays every input that once broke a reader, and every seed, through the
// fuzz targets' own code.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fuzz_bodies.h"
#include "test_support.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using Body = std::function<void(const std::uint8_t*, std::size_t)>;

// Runs body on each regular file directly inside the given directories and returns how many it
// ran. Subdirectories are not entered. A broken invariant inside body aborts the whole test
// program instead of failing one test.
std::size_t ReplayAll(const std::vector<std::string>& dirs, const Body& body) {
    std::size_t replayed = 0;
    for (const auto& dir : dirs) {
        // A directory that does not exist is skipped, so the callers check the count: a wrong path
        // would otherwise pass with nothing replayed.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            const auto bytes = test::ReadBytes(entry.path());
            body(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    return replayed;
}

const std::string kFuzz = QUORVANE_FUZZ_DIR;
const std::string kPeVersionFuzz = QUORVANE_PE_VERSION_FUZZ_DIR;

TEST(FuzzReplay, PeVersionInputsAndSeeds) {
    // The count is the sum over both directories, so one of them may be absent or empty as long as
    // the other holds a file.
    EXPECT_GT(ReplayAll({kPeVersionFuzz + "/regressions/pe_version", test::Fixture("pe")},
                        fuzz::PeVersion),
              0u);
}

TEST(FuzzReplay, DataFileInputsAndSeeds) {
    EXPECT_GT(
        ReplayAll({kFuzz + "/regressions/data_file", test::Fixture("datafile")}, fuzz::DataFile),
        0u);
}

TEST(FuzzReplay, TimeTextInputsAndSeeds) {
    EXPECT_GT(
        ReplayAll({kFuzz + "/regressions/time_text", kFuzz + "/corpus/time_text"}, fuzz::TimeText),
        0u);
}

}  // namespace
}  // namespace quorvane
