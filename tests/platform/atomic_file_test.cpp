/*
 * Checks that ReplaceFileContents either puts the whole new contents in place or fails and leaves
 * the folder as it was. Its result converts to true on failure, so ASSERT_FALSE means the write
 * succeeded. Each test works in its own temporary directory, and several count the entries
 * afterwards to catch leftover files.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

#include "test_support.h"

namespace quorvane {
namespace {

std::size_t EntriesIn(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReplaceFileContents, CreatesAndReplacesLeavingNoTemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.path() + "/out.txt";
    ASSERT_FALSE(ReplaceFileContents(path, "first"));
    EXPECT_EQ(test::ReadFile(path), "first");
    ASSERT_FALSE(ReplaceFileContents(path, ""));
    EXPECT_EQ(test::ReadFile(path), "");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

#ifndef _WIN32  // POSIX only
TEST(ReplaceFileContents, KeepsTheModeOfTheFileItReplaces) {
    test::TempDir dir;
    const std::string path = dir.write("out.txt", "old");
    // The mode is set explicitly because the umask affects the one a new file gets.
    chmod(path.c_str(), 0640);
    ASSERT_FALSE(ReplaceFileContents(path, "new"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ReplaceFileContents, WritesThroughALinkToTheFile) {
    test::TempDir dir;
    const std::string target = dir.write("target.txt", "old");
    const std::string link = dir.path() + "/link.txt";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_FALSE(ReplaceFileContents(link, "new"));
    EXPECT_EQ(test::ReadFile(target), "new");
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and could not show that the link had
    // been replaced by a plain file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
#endif

TEST(ReplaceFileContents, FailsWithoutTouchingAnything) {
    test::TempDir dir;
    EXPECT_TRUE(ReplaceFileContents(dir.path() + "/missing/out.txt", "x"));
    EXPECT_TRUE(ReplaceFileContents(dir.mkdir("a-directory"), "x"));
    EXPECT_TRUE(ReplaceFileContents("", "x"));
    // The one entry is a-directory, so neither the missing folder nor a temporary file was
    // created.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

#ifndef _WIN32  // POSIX only
// The two cases need different permissions. A rename needs write access to the folder only, so the
// refusal for the 0444 file has to come from the file's own mode. The second file is writable by
// everyone, but its 0555 folder takes no new entry, and the call must fail rather than write in
// place.
TEST(ReplaceFileContents, RespectsPermissionsForAUserWithoutRoot) {
    test::TempDir dir;
    const std::string readOnlyFile = dir.write("readonly.txt", "keep");
    chmod(readOnlyFile.c_str(), 0444);
    const std::string lockedDir = dir.mkdir("locked");
    const std::string inLocked = dir.write("locked/report.txt", "keep too");
    chmod(inLocked.c_str(), 0666);
    // The folder is locked only after its file is written, since a user without root could not
    // create it afterwards.
    chmod(lockedDir.c_str(), 0555);
    test::OpenForEveryone(dir);
    const std::string result = test::RunWithoutRoot([&] {
        std::string r;
        r += !ReplaceFileContents(readOnlyFile, "lost") ? "saved " : "refused ";
        r += !ReplaceFileContents(inLocked, "lost") ? "saved" : "refused";
        return r;
    });
    EXPECT_EQ(result, "refused refused");
    EXPECT_EQ(test::ReadFile(readOnlyFile), "keep");
    EXPECT_EQ(test::ReadFile(inLocked), "keep too");
    EXPECT_EQ(EntriesIn(lockedDir), 1u);
}
#endif

}  // namespace
}  // namespace quorvane
