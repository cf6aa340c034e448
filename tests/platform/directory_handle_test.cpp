#include "platform/directory_handle.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

namespace quorvane {
namespace {

// What a lookup gave: the bytes of the file it opened, or the kind it found
// without opening anything, and whether it reported an error.
struct Found {
    std::string contents;  // of an opened file only
    FileKind kind = FileKind::Missing;
    bool opened = false;
    bool error = false;
};

Found Look(const OpenedFile& file) {
    Found found;
    found.kind = file.status.kind;
    found.error = static_cast<bool>(file.error);
    found.opened = file.handle.valid();
    if (found.opened) {
        char buffer[64];
        SystemError error;
        while (const auto n = file.handle.read(buffer, sizeof buffer, error)) {
            if (*n == 0) break;
            found.contents.append(buffer, *n);
        }
        EXPECT_FALSE(error);
    }
    return found;
}

#ifndef _WIN32
// Whether the kernel resolves a path beneath a directory in one call; without
// it, no link below the top is followed at all.
bool KernelResolvesBeneath() {
    struct open_how how {};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH;
    const long fd = syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
    if (fd >= 0) close(static_cast<int>(fd));
    return fd >= 0 || errno != ENOSYS;
}

// top/                       outside/secret.txt  "SECRET"
//   a.txt        "A"
//   sub/b.txt    "BB"
//   sub/deeper/c.txt "CCC"
//   sub/up       -> ../a.txt              (stays inside top)
//   sub/escape   -> ../../outside/secret.txt
//   in-link      -> sub/b.txt
//   out-link     -> ../outside/secret.txt
//   abs-link     -> <absolute path of outside/secret.txt>
//   parent       -> ..                    (a folder link leading out)
//   fifo
class BeneathLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        root_.write("outside/secret.txt", "SECRET");
        root_.write("top/a.txt", "A");
        root_.write("top/sub/b.txt", "BB");
        root_.write("top/sub/deeper/c.txt", "CCC");
        link("../a.txt", "top/sub/up");
        link("../../outside/secret.txt", "top/sub/escape");
        link("sub/b.txt", "top/in-link");
        link("../outside/secret.txt", "top/out-link");
        link(root_.path() + "/outside/secret.txt", "top/abs-link");
        link("..", "top/parent");
        ASSERT_EQ(mkfifo((root_.path() + "/top/fifo").c_str(), 0644), 0);
        SystemError error;
        top_ = DirectoryHandle::OpenForLookup(root_.path() + "/top", error);
        ASSERT_TRUE(top_.valid()) << error.reason();
    }

    void link(const std::string& target, const std::string& at) {
        ASSERT_EQ(symlink(target.c_str(), (root_.path() + "/" + at).c_str()), 0);
    }

    test::TempDir root_;
    DirectoryHandle top_;
};

struct BeneathCase {
    const char* path;
    const char* contents;  // what is read when a file is opened; nullptr: none is
    FileKind kind;
    bool onlyWithKernelSupport = false;  // a link that stays inside the top
};

TEST_F(BeneathLookup, OpensOnlyWhatLiesInsideTheDirectory) {
    const bool beneath = KernelResolvesBeneath();
    const BeneathCase cases[] = {
        {"a.txt", "A", FileKind::Regular},
        {"sub/b.txt", "BB", FileKind::Regular},
        {"sub/deeper/c.txt", "CCC", FileKind::Regular},
        {"in-link", "BB", FileKind::Regular, true},
        {"sub/up", "A", FileKind::Regular, true},
        {"missing", nullptr, FileKind::Missing},
        {"sub/missing/c.txt", nullptr, FileKind::Missing},
        {"a.txt/c.txt", nullptr, FileKind::Missing},
        {"out-link", nullptr, FileKind::Missing},
        {"abs-link", nullptr, FileKind::Missing},
        {"sub/escape", nullptr, FileKind::Missing},
        {"parent/outside/secret.txt", nullptr, FileKind::Missing},
        {"parent/top/a.txt", nullptr, FileKind::Missing},
        // Not a relative path of plain names: never looked up.
        {"../outside/secret.txt", nullptr, FileKind::Missing},
        {"sub/../a.txt", nullptr, FileKind::Missing},
        {"./a.txt", nullptr, FileKind::Missing},
        {"sub//b.txt", nullptr, FileKind::Missing},
        {"/a.txt", nullptr, FileKind::Missing},
        {"", nullptr, FileKind::Missing},
        // Found, but no regular file: nothing is opened (a FIFO would block).
        {"sub", nullptr, FileKind::Directory},
        {"fifo", nullptr, FileKind::Other},
    };
    for (const BeneathCase& c : cases) {
        SCOPED_TRACE(c.path);
        const Found found = Look(top_.openBeneath(c.path));
        EXPECT_FALSE(found.error);
        if (c.onlyWithKernelSupport && !beneath) {
            EXPECT_FALSE(found.opened);
            continue;
        }
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.opened, c.contents != nullptr);
        EXPECT_EQ(found.contents, c.contents ? c.contents : "");
    }
}

TEST_F(BeneathLookup, APathTooLongForOneCallIsAnErrorNotAMissingFile) {
    std::string path;
    while (path.size() <= PATH_MAX) path += "folder/";
    path += "a.txt";
    const OpenedFile file = top_.openBeneath(path);
    EXPECT_FALSE(file.handle.valid());
    EXPECT_TRUE(file.error);
    EXPECT_EQ(file.error.code(), ENAMETOOLONG);
}

TEST_F(BeneathLookup, ANameBelowTheTopFollowsItsLinkOnlyBeneathTheTop) {
    SystemError error;
    const DirectoryHandle sub = top_.openSubfolderBelow("sub", top_, "sub", error);
    ASSERT_TRUE(sub.valid()) << error.reason();
    const bool beneath = KernelResolvesBeneath();
    struct Case {
        const char* name;
        const char* contents;
    } cases[] = {
        {"b.txt", "BB"},
        {"up", beneath ? "A" : nullptr},
        {"escape", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Found found = Look(sub.openBelow(c.name, top_, std::string("sub/") + c.name));
        EXPECT_FALSE(found.error);
        EXPECT_EQ(found.opened, c.contents != nullptr);
        EXPECT_EQ(found.contents, c.contents ? c.contents : "");
    }
    // A folder link leading out of the top is no folder.
    const DirectoryHandle parent = top_.openSubfolderBelow("parent", top_, "parent", error);
    EXPECT_FALSE(parent.valid());
    EXPECT_FALSE(error);
}
#endif

TEST(DirectoryHandle, AHandleMovedAwayClosesNothingAndTheNewOwnerStillLooksUp) {
    test::TempDir dir;
    dir.write("a.txt", "A");
    SystemError error;
    DirectoryHandle first = DirectoryHandle::OpenForLookup(dir.path(), error);
    ASSERT_TRUE(first.valid());
    DirectoryHandle second = std::move(first);
    EXPECT_FALSE(first.valid());  // a moved-from handle holds nothing
    EXPECT_EQ(Look(second.openIfRegular("a.txt")).contents, "A");
    DirectoryHandle third;
    third = std::move(second);
    EXPECT_EQ(Look(third.openIfRegular("a.txt")).contents, "A");
    // A default handle is no directory: every name in it is absent.
    const Found none = Look(DirectoryHandle().openIfRegular("a.txt"));
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(none.kind, FileKind::Missing);
}

}  // namespace
}  // namespace quorvane
