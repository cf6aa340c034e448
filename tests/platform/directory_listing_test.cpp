/*
 * Checks what DirectoryListing::Read returns for a folder: its entries sorted by the bytes of
 * their names, each with a kind, or nothing. An empty result has two meanings, told apart by the
 * error: a caller's stop leaves the error clear, while a folder that cannot be listed sets it.
 */
#include "platform/directory_listing.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "test_support.h"

namespace quorvane {
namespace {

#ifndef _WIN32  // POSIX only
// Sorting goes by unsigned byte values: '.' is 0x2E, 'B' 0x42, 'b' 0x62 and the last name starts
// with 0xE3, which would come first if bytes were compared as signed. Links are given the kind of
// their target, so a dangling one is Other, like the FIFO.
TEST(DirectoryListing, SortsByNameBytesAndTellsKinds) {
    test::TempDir dir;
    dir.write("b.txt", "");
    dir.write("B.txt", "");
    dir.write(".hidden", "");
    dir.write("\xe3\x81\x82.txt", "");  // a name beyond ASCII sorts after every ASCII one
    dir.mkdir("sub");
    ASSERT_EQ(symlink("b.txt", (dir.path() + "/link-to-file").c_str()), 0);
    ASSERT_EQ(symlink("sub", (dir.path() + "/link-to-dir").c_str()), 0);
    ASSERT_EQ(symlink("missing", (dir.path() + "/dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0644), 0);

    SystemError error;
    const auto listing = DirectoryListing::Read(dir.path(), error);
    ASSERT_TRUE(listing);
    EXPECT_FALSE(error);
    std::vector<std::pair<std::string, EntryKind>> seen;
    for (std::size_t i = 0; i < listing->size(); ++i)
        seen.emplace_back(listing->name(i), listing->kind(i));
    const std::vector<std::pair<std::string, EntryKind>> expected = {
        {".hidden", EntryKind::File},
        {"B.txt", EntryKind::File},
        {"b.txt", EntryKind::File},
        {"dangling", EntryKind::Other},
        {"fifo", EntryKind::Other},
        {"link-to-dir", EntryKind::Directory},
        {"link-to-file", EntryKind::File},
        {"sub", EntryKind::Directory},
        {"\xe3\x81\x82.txt", EntryKind::File},
    };
    EXPECT_EQ(seen, expected);
}
#endif

TEST(DirectoryListing, StopsEarlyWithNothingAndNoErrorWhenAskedTo) {
    test::TempDir dir;
    for (int i = 0; i < 3000; ++i) dir.write("f" + std::to_string(i), "");
    SystemError error;
    const DirectoryHandle directory = DirectoryHandle::OpenForListing(dir.path(), error);
    ASSERT_TRUE(directory.valid());
    int asked = 0;
    // The callback returns true at its first call, so a second call would mean that reading went
    // on after the stop.
    EXPECT_FALSE(DirectoryListing::Read(directory, error, [&asked] { return ++asked >= 1; }));
    EXPECT_FALSE(error);
    EXPECT_EQ(asked, 1);  // while reading, long before the last entry
    asked = 0;
    // The same handle is read again after the stopped read. All 3000 entries must come back, so a
    // read has to start from the beginning and not from where the last one ended.
    const auto whole = DirectoryListing::Read(directory, error, [&asked] {
        ++asked;
        return false;
    });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 3000u);
    // The callback must be asked repeatedly during a long read, here at least three times for 3000
    // entries, or a stop would come late.
    EXPECT_GE(asked, 3);
}

TEST(DirectoryListing, GivesNothingForWhatCannotBeListed) {
    test::TempDir dir;
    SystemError error;
    EXPECT_FALSE(DirectoryListing::Read(dir.path() + "/missing", error));
    EXPECT_EQ(error.reason(), test::Reason(test::Failure::NoSuchFile));
    EXPECT_FALSE(DirectoryListing::Read(dir.write("file", "x"), error));
    EXPECT_EQ(error.reason(), test::Reason(test::Failure::NotAFolder));
    const auto empty = DirectoryListing::Read(dir.mkdir("empty"), error);
    // An empty folder is a success: a listing of size 0, not the absent result that stands for
    // failure.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
}

#ifndef _WIN32  // POSIX only
TEST(DirectoryListing, ADirectoryWithoutReadPermissionCannotBeListed) {
    test::TempDir dir;
    const std::string locked = dir.mkdir("locked");
    dir.write("locked/a", "");
    test::OpenForEveryone(dir);
    // Mode 0311 leaves out the read bit for everyone but keeps search permission, so the folder
    // can be entered but its names cannot be read.
    chmod(locked.c_str(), 0311);
    // Root passes over permission bits, so the read has to run as another user; the outcome comes
    // back as text.
    EXPECT_EQ(test::RunWithoutRoot([&] {
                  SystemError error;
                  return DirectoryListing::Read(locked, error) ? "listed" : error.reason();
              }),
              test::Reason(test::Failure::AccessDenied));
}
#endif

}  // namespace
}  // namespace quorvane
