/*
 * Walks a small tree and checks the order of the visited files and how a stop request ends the
 * walk. WalkFiles takes a visitor and a stop question; once the question answers true, it throws
 * ComparisonStopped.
 */
#include "core/directory_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "test_support.h"

namespace quorvane {
namespace {

TEST(WalkFiles, VisitsSubfoldersInNameOrderAndStopsWhenAskedEvenWhileListing) {
    test::TempDir dir;
    dir.write("b", "");
    dir.write("sub/a", "");
    dir.write("a", "");
    // Enough entries for a stop to arrive while this folder is still being listed.
    for (int i = 0; i < 2000; ++i) dir.write("many/f" + std::to_string(i), "");
    SystemError error;
    const DirectoryHandle root = DirectoryHandle::OpenForListing(dir.path(), error);
    ASSERT_TRUE(root.valid());

    std::vector<std::string> seen;
    // A folder's own files come before its subfolders, whatever order they were written in. The
    // 2000 names are left out to keep the expected list short.
    WalkFiles(root, true, NameFilter(), [&](const WalkedFile& file) {
        if (file.relative.rfind("many/", 0) != 0) seen.push_back(file.relative);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "sub/a"}));

    // Asked to stop from the first question on: no file is visited.
    seen.clear();
    EXPECT_THROW(WalkFiles(
                     root, true, NameFilter(),
                     [&](const WalkedFile& file) { seen.push_back(file.relative); }, {},
                     [] { return true; }),
                 ComparisonStopped);
    EXPECT_TRUE(seen.empty());

    // Asked to stop once "b" is visited: the listing of "many" ends early.
    bool stop = false;
    seen.clear();
    // The visitor sets the flag that the stop question reads. Names under "many" are not filtered
    // here, so a single visited one would fail the check below.
    EXPECT_THROW(WalkFiles(
                     root, true, NameFilter(),
                     [&](const WalkedFile& file) {
                         seen.push_back(file.relative);
                         stop = file.relative == "b";
                     },
                     {}, [&stop] { return stop; }),
                 ComparisonStopped);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace quorvane
