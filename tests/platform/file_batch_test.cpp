// A file batch gives for each request what the single calls give, whichever
// way it takes them (together in a ring where the system has one, or one by
// one): the status, the errors, an open handle for a regular file, and its
// first bytes read ahead where they were asked for.

#include "platform/file_batch.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <deque>
#include <string>
#include <vector>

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

class FileBatchTest : public ::testing::TestWithParam<FileBatch::Way> {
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
        SystemError error;
        top = DirectoryHandle::OpenForLookup(dir.path() + "/top", error);
        sub = DirectoryHandle::OpenForListing(dir.path() + "/top/sub", error);
        ASSERT_TRUE(top.valid() && sub.valid());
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
    DirectoryHandle top, sub, none;
    std::deque<std::string> relatives;
};

TEST_P(FileBatchTest, EachResultIsWhatTheSingleCallsGive) {
    FileBatch batch(GetParam());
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

INSTANTIATE_TEST_SUITE_P(Ways, FileBatchTest,
                         ::testing::Values(FileBatch::Way::OneByOne, FileBatch::Way::Together),
                         [](const auto& info) {
                             return info.param == FileBatch::Way::Together ? "Together"
                                                                           : "OneByOne";
                         });

}  // namespace
}  // namespace quorvane
