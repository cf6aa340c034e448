/*
 * Reads files through descriptors and opens paths only when they lead to regular files. Reads at a
 * given offset use pread and leave the descriptor's position alone, while read moves it on. Calls
 * interrupted by a signal are repeated, so callers do not meet EINTR from the reads. The opening
 * functions differ in order: OpenIfRegular looks at the file before opening it for reading,
 * OpenRegularFileForReading opens first and checks the descriptor it got.
 */
#include "platform/file_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/native_handle.h"
#include "platform/paths.h"
#include "platform/posix/found_file.h"
#include "platform/posix/stat_status.h"

namespace quorvane {

void CloseNativeHandle(std::intptr_t native) { close(static_cast<int>(native)); }

// All or nothing: pread may return less than asked, so the loop asks for the rest. If 60 of 100
// bytes arrive, the next call wants 40 at offset + 60. After a false return, out may be partly
// filled.
bool FileHandle::readFromSystem(std::uint64_t offset, std::size_t length, std::uint8_t* out) const {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = pread(static_cast<int>(native_), out + done, length - done,
                                static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the file shrank under us
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes one successful read at most, so the count may be below length; zero means the end of the
// file, not an error.
std::optional<std::size_t> FileHandle::read(char* out, std::size_t length,
                                            SystemError& error) const {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(native_), out, length);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        error = SystemError::Last();
        return std::nullopt;
    }
}

// As with read, a short count is normal and zero marks the end; error is written only when nullopt
// is returned.
std::optional<std::size_t> FileHandle::readSomeAt(std::uint64_t offset, std::uint8_t* out,
                                                  std::size_t length, SystemError& error) const {
    for (;;) {
        const ssize_t n = pread(static_cast<int>(native_), out, length, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        error = SystemError::Last();
        return std::nullopt;
    }
}

// Asks the descriptor, not a path, so the answer holds for the open file even after it is renamed
// or removed.
std::optional<FileStatus> FileHandle::statusNow(SystemError& error) const {
    struct stat st {};
    if (fstat(static_cast<int>(native_), &st) != 0) {
        error = SystemError::Last();
        return std::nullopt;
    }
    return posix::StatusOf(st);
}

namespace {

// Nothing for a regular file; else why it is none.
SystemError NotRegularReason(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return {};
    return S_ISDIR(st.st_mode) ? SystemError(EISDIR) : SystemError::NotARegularFile();
}

}  // namespace

OpenedFile OpenIfRegular(const std::string& path, SystemError* whyNotRegular) {
    OpenedFile file;
    // O_PATH finds the file without opening it for reading, so this needs no read permission on it
    // and does not wait on a pipe.
    const int found = open(path.c_str(), O_PATH | O_CLOEXEC);
    struct stat st {};
    if (found < 0 || fstat(found, &st) != 0) {
        if (whyNotRegular) *whyNotRegular = SystemError::Last();
        // A missing file is not an error in the result, which stays empty; only whyNotRegular
        // tells of it.
        if (found < 0 && posix::MeansNoSuchFile(errno)) return file;
        file.error = SystemError::Last();
        if (found >= 0) close(found);
        return file;
    }
    if (whyNotRegular) *whyNotRegular = NotRegularReason(st);
    posix::OpenFound(file, found, st, [&] { return open(path.c_str(), posix::kReadFlags); });
    close(found);
    // The first look found a regular file, yet the status after OpenFound says otherwise, so the
    // reason is filled in here.
    if (whyNotRegular && !*whyNotRegular && file.status.kind != FileKind::Regular)
        *whyNotRegular = SystemError::NotARegularFile();
    return file;
}

OpenedFile OpenIfRegularIn(const std::string& directory, std::string_view name,
                           SystemError* whyNotRegular) {
    return OpenIfRegular(JoinPath(directory, name), whyNotRegular);
}

// Follows links and opens nothing. Unlike OpenIfRegular, it reports a missing file as an error.
SystemError CheckRegularFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return SystemError::Last();
    return NotRegularReason(st);
}

FileHandle OpenRegularFileForReading(const std::string& path, SystemError& error) {
    FileHandle file(open(path.c_str(), posix::kReadFlags));
    if (!file.valid()) {
        error = SystemError::Last();
        return file;
    }
    struct stat st {};
    // Checks the descriptor rather than the path, which could lead to another file by now.
    if (fstat(static_cast<int>(file.native()), &st) != 0) {
        error = SystemError::Last();
        return FileHandle();
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? SystemError(EISDIR) : SystemError::NotARegularFile();
        return FileHandle();
    }
    // Reads wait for their data, as reads of a file do.
    fcntl(static_cast<int>(file.native()), F_SETFL, O_RDONLY);
    return file;
}

}  // namespace quorvane
