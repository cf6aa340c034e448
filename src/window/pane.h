#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_error.h"

namespace quorvane::window {

// A line of a pane's directory list: a directory and how it is shown.
struct DirectoryLine {
    std::string path;
    std::string text;  // its name (the root by its path)
    int depth;         // how far it is indented, in steps
};

// What a pane shows of one directory: the directory lines from the root down
// to it and its subdirectories, and its files.
struct PaneContents {
    std::string directory;
    std::vector<DirectoryLine> lines;
    std::size_t currentLine = 0;
    std::vector<std::string> files;
};

// Reads what a pane shows of a canonical directory, on any thread: nothing,
// with the system's reason, when it cannot be listed; nothing and no error
// when stopping held (it is asked now and then).
std::optional<PaneContents> ReadPaneContents(const std::string& canonical, SystemError& error,
                                             const std::function<bool()>& stopping = {});

// One directory pane: a drive box, a directory list and a file list that
// show one directory together. The drive box lists the drives (mount
// points); the directory list shows the root and every directory above the
// pane's directory, the directory itself (the current line) and its
// subdirectories in name order; the file list shows its files, hidden ones
// too, in name order, without subdirectories.
class Pane {
  public:
    explicit Pane(std::vector<std::string> drives);

    const std::vector<std::string>& drives() const { return drives_; }
    // The drive the drive box shows; drives().size() when it shows none.
    std::size_t shownDrive() const { return shownDrive_; }
    // The drive that holds path.
    std::string driveOf(const std::string& path) const;

    // The pane's directory: the directory list's, as the system reports it
    // once entered; empty until one was entered.
    const std::string& directory() const { return directory_; }
    const std::vector<DirectoryLine>& directoryLines() const { return lines_; }
    std::size_t currentLine() const { return currentLine_; }
    const std::vector<std::string>& fileNames() const { return files_; }
    // Counts the readings of the directory: a view need not show the lines
    // and files again while it has not changed.
    std::size_t readings() const { return readings_; }

    // Enters path, reading its lines and files; when it lies on another drive,
    // the drive box shows that drive. An empty path, or the directory the pane
    // is on already, changes nothing. Throws DirectoryError when path cannot
    // be entered or listed; the pane then keeps its directory.
    void enter(const std::string& path);
    // The same without an error raised: true when the pane is on path now,
    // false when it could not be entered.
    bool enterIfPossible(const std::string& path);
    // Entering in two steps, so that the reading can run off the view's
    // thread: the canonical directory that path leads to, nothing when path
    // is empty or the pane's own directory (DirectoryError when it cannot be
    // resolved); then what was read there (ReadPaneContents) shown.
    std::optional<std::string> destination(const std::string& path) const;
    void show(PaneContents contents);
    // Shows what another pane shows, without reading it again.
    void showSameAs(const Pane& other);

    // The drive box shows another drive, without moving the directory list.
    void showDrive(std::size_t index);
    // The user chose a drive: the box shows it, and the directory list enters
    // it; a drive that cannot be entered stays shown (DirectoryError).
    void chooseDrive(std::size_t index);
    // Puts the drive box back on the drive of the pane's directory; true when
    // it changed.
    bool syncDrive();

  private:
    // Enters path as enter does; the system's reason when it could not, and
    // in failed the path that could not be entered.
    SystemError enterOrSayWhy(const std::string& path, std::string& failed);
    SystemError read(const std::string& canonical);

    std::vector<std::string> drives_;
    std::size_t shownDrive_;
    std::string directory_;
    std::vector<DirectoryLine> lines_;
    std::size_t currentLine_ = 0;
    std::vector<std::string> files_;
    std::size_t readings_ = 0;
};

// The drives the drive boxes list: the system's mount points (on Windows, the
// drives' roots); the root "/" always among them where paths start with it,
// even where it is no mount point (a chroot, a container).
std::vector<std::string> PaneDrives();

}  // namespace quorvane::window
