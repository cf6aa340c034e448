#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/file_handle.h"

namespace quorvane {

// Where a directory's files lie, which decides how requests for them are best
// made: every request to a file system across a network or served by a
// program in user space is a round trip.
enum class FileSystemKind : unsigned char {
    Local,
    Network,    // NFS, SMB and the like
    UserSpace,  // FUSE
};

// One directory held open, so that every name is looked up in the directory
// that was opened, whatever happens to its path meanwhile. A default handle
// stands for no directory at all: every name in it is absent.
class DirectoryHandle {
  public:
    DirectoryHandle() = default;
    DirectoryHandle(DirectoryHandle&& other) noexcept
        : native_(std::exchange(other.native_, kInvalid)),
          path_(std::move(other.path_)),
          verbatimPath_(std::move(other.verbatimPath_)),
          fileSystem_(other.fileSystem_) {}
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    // A directory whose entries are listed and looked up: it must be readable.
    static DirectoryHandle OpenForListing(const std::string& path, SystemError& error);
    // A directory whose entries are only looked up by name: it need not be
    // readable, only enterable.
    static DirectoryHandle OpenForLookup(const std::string& path, SystemError& error);

    bool valid() const { return native_ != kInvalid; }
    std::intptr_t native() const { return native_; }
    // The path it was opened by, as given.
    const std::string& path() const { return path_; }
    // The "\\?\" path the system finds its names by, on Windows; empty on
    // Linux, where they are found through the handle.
    const std::wstring& verbatimPath() const { return verbatimPath_; }
    // The file system the directory was opened on. Its subdirectories are
    // taken to be on the same one (a file system mounted inside is not
    // looked for), and Windows says Local throughout.
    FileSystemKind fileSystem() const { return fileSystem_; }

    // The error when names cannot be looked up in it (it may be listed but
    // not entered); none otherwise.
    SystemError checkEnterable() const;

    // For a name that was listed as a file: opens it and takes its status from
    // the open file. Opening never blocks, even if a FIFO has taken its place.
    OpenedFile openListed(const char* name) const;
    // For a name that may be anything: its status first, and only a regular
    // file is opened.
    OpenedFile openIfRegular(const char* name) const;

    // A subdirectory for listing and looking names up in it, never through a
    // link; invalid, with the system's reason, when it cannot be opened.
    DirectoryHandle openSubdirectory(const char* name, SystemError& error) const;

    // For a relative path ("sub/name", "/"-separated, no "." or ".." part)
    // that may be anything: what openIfRegular gives, with every part of the
    // path resolved inside this directory, however its names and links lead:
    // a link that would lead out of it leads nowhere. A path longer than the
    // system takes in one call is an error (ENAMETOOLONG), never "no such
    // file".
    //
    // What the two systems promise differs here. On Linux the kernel
    // resolves the whole path beneath this directory in the one call that
    // opens the file (and, before Linux 5.6, follows no link at all), so a
    // link swapped in meanwhile cannot lead out. On Windows the folders of
    // the path are checked to be no links first and the file is opened
    // after: the directory is held open without delete sharing, so it stays,
    // but a folder below it could be replaced by a link between the check
    // and the open.
    OpenedFile openBeneath(const std::string& relativePath) const;

    // For a name in this directory, which lies below top (relative is the
    // name's path from top, "sub/name"): what openIfRegular gives, except
    // that a link is resolved beneath top, as openBeneath(relative) does (on
    // Windows, where a link is checked for before the open, a link is no
    // file). A name that is no link is looked up here, however long its path.
    OpenedFile openBelow(const char* name, const DirectoryHandle& top,
                         const std::string& relative) const;
    // A subfolder of this directory below top, found as openBelow finds a
    // file, for looking names up in it; invalid, without an error, when top
    // holds no folder of that path.
    DirectoryHandle openSubfolderBelow(const char* name, const DirectoryHandle& top,
                                       const std::string& relative, SystemError& error) const;

  private:
    static constexpr std::intptr_t kInvalid = -1;
    DirectoryHandle(std::intptr_t native, std::string path, std::wstring verbatimPath = {},
                    FileSystemKind fileSystem = FileSystemKind::Local)
        : native_(native),
          path_(std::move(path)),
          verbatimPath_(std::move(verbatimPath)),
          fileSystem_(fileSystem) {}
    static DirectoryHandle Open(const std::string& path, int access, SystemError& error);

    std::intptr_t native_ = kInvalid;
    std::string path_;
    // Where names are looked up by path (Windows): the "\\?\" form of the
    // directory's full path, to which a name is joined as it stands. Empty
    // where names are looked up through the handle (Linux).
    std::wstring verbatimPath_;
    FileSystemKind fileSystem_ = FileSystemKind::Local;
};

}  // namespace quorvane
