// A file batch gives for each request what the single calls give, whichever
// way it takes them (together in a ring where the system has one, or one by
// one): the status, the errors, an open handle for a regular file, and its
// first bytes read ahead where they were asked for. So does it on a share,
// where it makes its requests in other ways, and it asks a share for no more
// than the single calls and the reads after them ask for.

#include "platform/file_batch.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include "slow_share_mount.h"
#endif
#include "test_support.h"

namespace quorvane {
namespace {

// A request's result as the tests compare it.
struct Seen {
    FileKind kind;
    std::int64_t length;
    std::int64_t seconds;
    int error;
    int openError;
    bool open;
    std::string head;  // the first bytes, read through the handle
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "kind " << static_cast<int>(s.kind) << ", length " << s.length << ", error "
               << s.error << "/" << s.openError << ", open " << s.open << ", head \"" << s.head
               << "\"";
}

Seen SeenOf(const OpenedFile& file) {
    Seen seen{file.status.kind,
              file.status.length,
              file.status.lastWrite.seconds,
              file.error.code(),
              file.openError.code(),
              file.handle.valid(),
              {}};
    if (file.handle.valid()) {
        std::string head(static_cast<std::size_t>(std::min<std::int64_t>(file.status.length, 2000)),
                         '\0');
        if (file.handle.readAt(0, head.size(), reinterpret_cast<std::uint8_t*>(head.data())))
            seen.head = head;
    }
    return seen;
}

// How the files are asked for, and where they lie.
struct Way {
    FileBatch::Way batch;
    bool onShare;
};

class FileBatchTest : public ::testing::TestWithParam<Way> {
  protected:
    void SetUp() override {
        dir.writeDated("top/sub/small.txt", "small");
        dir.writeDated("top/sub/empty.txt", "");
        dir.writeDated("top/sub/long.bin", std::string(3000, 'x') + "end");
        dir.writeDated("top/elsewhere.txt", "reached through a link");
        dir.mkdir("top/sub/folder");
        dir.writeDated("outside.txt", "outside");
#ifndef _WIN32
        const std::string in = dir.path() + "/top/sub/";
        EXPECT_EQ(mkfifo((in + "fifo").c_str(), 0644), 0);
        EXPECT_EQ(symlink("../elsewhere.txt", (in + "link").c_str()), 0);
        EXPECT_EQ(symlink("../../outside.txt", (in + "link_out").c_str()), 0);
        EXPECT_EQ(symlink("nowhere", (in + "dangling").c_str()), 0);
#endif
        std::string root = dir.path();
#ifndef _WIN32
        if (GetParam().onShare) root = share.emplace(dir.path()).path();
#endif
        SystemError error;
        top = DirectoryHandle::OpenForLookup(root + "/top", error);
        sub = DirectoryHandle::OpenForListing(root + "/top/sub", error);
        ASSERT_TRUE(top.valid() && sub.valid());
        EXPECT_EQ(sub.fileSystem(),
                  GetParam().onShare ? FileSystemKind::UserSpace : FileSystemKind::Local);
    }

    // Every name, asked for in every way a request may ask.
    std::vector<FileRequest> Requests() {
        std::vector<FileRequest> requests;
        for (const char* name : {"small.txt", "empty.txt", "long.bin", "folder", "missing", "fifo",
                                 "link", "link_out", "dangling"}) {
            const std::string& relative = relatives.emplace_back(std::string("sub/") + name);
            for (bool listed : {false, true})
                for (bool readAhead : {false, true})
                    for (bool beneath : {false, true})
                        requests.push_back({.directory = &sub,
                                            .name = name,
                                            .listed = listed,
                                            .readAhead = readAhead,
                                            .top = beneath ? &top : nullptr,
                                            .relative = &relative,
                                            .result = {}});
        }
        // No directory, and one that could not be opened.
        for (const DirectoryHandle* nowhere : {static_cast<const DirectoryHandle*>(nullptr),
                                               static_cast<const DirectoryHandle*>(&none)})
            requests.push_back({.directory = nowhere,
                                .name = "small.txt",
                                .listed = false,
                                .readAhead = true,
                                .top = nullptr,
                                .relative = nullptr,
                                .result = {}});
        return requests;
    }

    test::TempDir dir;
#ifndef _WIN32
    std::optional<test::SlowShareMount> share;
#endif
    DirectoryHandle top, sub, none;
    std::deque<std::string> relatives;
};

TEST_P(FileBatchTest, EachResultIsWhatTheSingleCallsGive) {
    FileBatch batch(GetParam().batch);
    std::vector<FileRequest> requests = Requests();
    // Twice, as a thread's batch serves one slice after another.
    for (int round = 0; round < 2; ++round) {
        batch.open(requests);
        for (const FileRequest& request : requests) {
            const std::string which =
                std::string(request.name) + (request.listed ? " listed" : "") +
                (request.readAhead ? " read ahead" : "") + (request.top ? " beneath" : "");
            EXPECT_EQ(SeenOf(request.result), SeenOf(OpenWithSingleCalls(request))) << which;
        }
        batch.close(requests);
        for (const FileRequest& request : requests) EXPECT_FALSE(request.result.handle.valid());
    }
}

// The ring is used where the system has one, unless it is refused for a run.
TEST(FileBatch, GoesTogetherOnlyWhereAllowed) {
    FileBatch::AllowTogether(false);
    EXPECT_FALSE(FileBatch(FileBatch::Way::Together).together());
    FileBatch::AllowTogether(true);
    EXPECT_FALSE(FileBatch(FileBatch::Way::OneByOne).together());
#ifdef _WIN32
    EXPECT_FALSE(FileBatch(FileBatch::Way::Together).together());
#endif
}

const Way kWays[] = {{FileBatch::Way::OneByOne, false},
                     {FileBatch::Way::Together, false},
#ifndef _WIN32
                     {FileBatch::Way::OneByOne, true},
                     {FileBatch::Way::Together, true}
#endif
};

INSTANTIATE_TEST_SUITE_P(Ways, FileBatchTest, ::testing::ValuesIn(kWays), [](const auto& info) {
    return std::string(info.param.batch == FileBatch::Way::Together ? "Together" : "OneByOne") +
           (info.param.onShare ? "OnAShare" : "");
});

#ifndef _WIN32
// Opens count files in a folder of root and as many in another, as a
// comparison opens them (listed in A, looked up by name in B), and reads the
// first bytes of each, as the version reader does.
void OpenAndReadFiles(FileBatch::Way way, const std::string& root, int count) {
    SystemError error;
    const DirectoryHandle a = DirectoryHandle::OpenForListing(root + "/a", error);
    const DirectoryHandle b = DirectoryHandle::OpenForLookup(root + "/b", error);
    ASSERT_TRUE(a.valid() && b.valid());
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("file" + std::to_string(i) + ".txt");
    std::vector<FileRequest> requests;
    for (const std::string& name : names)
        for (const DirectoryHandle* folder : {&a, &b})
            requests.push_back({.directory = folder,
                                .name = name.c_str(),
                                .listed = folder == &a,
                                .readAhead = true,
                                .top = nullptr,
                                .relative = nullptr,
                                .result = {}});
    FileBatch batch(way);
    batch.open(requests);
    for (const FileRequest& request : requests) {
        const OpenedFile& file = request.result;
        std::string head(static_cast<std::size_t>(file.status.length), '\0');
        EXPECT_TRUE(
            file.handle.valid() &&
            file.handle.readAt(0, head.size(), reinterpret_cast<std::uint8_t*>(head.data())))
            << request.name;
        EXPECT_EQ(head, "the bytes of " + std::string(request.name));
    }
    batch.close(requests);
}

// The requests a share of files served for OpenAndReadFiles.
std::map<std::string, long> RequestsToOpenAndRead(FileBatch::Way way, const test::TempDir& files,
                                                  int count) {
    test::SlowShareMount share(files.path());
    OpenAndReadFiles(way, share.path(), count);
    return share.requestsServed();
}

// On a share every request is a round trip: many files asked for together
// must cost it no request more than the single calls, with the reads after
// them, cost it. Each file is opened once and read once.
TEST(FileBatchOnAShare, AsksNoMoreThanTheSingleCalls) {
    constexpr int kFiles = 64;
    test::TempDir files;
    for (int i = 0; i < kFiles; ++i)
        for (const char* side : {"a/", "b/"}) {
            const std::string name = "file" + std::to_string(i) + ".txt";
            files.writeDated(side + name, "the bytes of " + name);
        }
    const auto oneByOne = RequestsToOpenAndRead(FileBatch::Way::OneByOne, files, kFiles);
    const auto together = RequestsToOpenAndRead(FileBatch::Way::Together, files, kFiles);
    // (Releases are sent after the close returns, and some may still be on
    // their way when the share is unmounted.)
    for (const char* kind : {"open", "read"}) {
        EXPECT_EQ(oneByOne.at(kind), 2 * kFiles) << kind;
        EXPECT_EQ(together.at(kind), 2 * kFiles) << kind;
    }
    EXPECT_LE(together.at("getattr"), oneByOne.at("getattr"));
}
#endif

}  // namespace
}  // namespace quorvane
