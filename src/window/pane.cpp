/*
 * Keeps one directory pane's state and reads folders for it. A path is first made canonical, then
 * ReadPaneContents gathers everything into a separate PaneContents, and show swaps it in, so a
 * failed reading leaves the pane as it was. enter does all this in one call, while destination and
 * show let a caller do the reading in between on another thread. The drive box has its own index,
 * which may differ from the directory's drive until syncDrive.
 */
#include "window/pane.h"

#include <algorithm>

#include "core/errors.h"
#include "platform/desktop_places.h"
#include "platform/directory_handle.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"

namespace quorvane::window {

std::vector<std::string> PaneDrives() {
    std::vector<std::string> drives = MountPoints();
    if constexpr (kPathSeparator == '/') {
        if (std::find(drives.begin(), drives.end(), "/") == drives.end())
            drives.insert(drives.begin(), "/");
    }
    return drives;
}

// An index equal to the number of drives means that none is shown. It is taken from the member,
// since the parameter has been moved from by then.
Pane::Pane(std::vector<std::string> drives)
    : drives_(std::move(drives)), shownDrive_(drives_.size()) {}

std::string Pane::driveOf(const std::string& path) const { return MountPointOf(path, drives_); }

void Pane::enter(const std::string& path) {
    std::string failed;
    if (const SystemError error = enterOrSayWhy(path, failed))
        throw DirectoryError(failed, error.reason());
}

bool Pane::enterIfPossible(const std::string& path) {
    std::string failed;
    return !enterOrSayWhy(path, failed);
}

// An empty SystemError means success, also for an empty path or the pane's own directory. failed
// holds the path as given when it cannot be resolved, and the canonical one when reading it fails.
SystemError Pane::enterOrSayWhy(const std::string& path, std::string& failed) {
    if (path.empty()) return {};
    SystemError error;
    const auto canonical = CanonicalPath(path, error);
    if (!canonical) {
        failed = path;
        return error;
    }
    if (*canonical == directory_) return {};
    failed = *canonical;
    return read(*canonical);
}

std::optional<PaneContents> ReadPaneContents(const std::string& canonical, SystemError& error,
                                             const std::function<bool()>& stopping) {
    // One listing serves the directory lines and the file list.
    const DirectoryHandle directory = DirectoryHandle::OpenForListing(canonical, error);
    if (!directory.valid()) return std::nullopt;
    const auto listing = DirectoryListing::Read(directory, error, stopping);
    if (!listing) return std::nullopt;
    PaneContents contents;
    contents.directory = canonical;
    int depth = 0;
    for (PathStep& step : StepsFromRoot(canonical))
        contents.lines.push_back({std::move(step.path), std::move(step.name), depth++});
    // Taken before the subdirectories are added, while the last line is still the directory
    // itself. For /usr/lib the steps have depths 0, 1 and 2, the current line is 2 and
    // subdirectories get depth 3. It relies on StepsFromRoot giving at least one step.
    contents.currentLine = contents.lines.size() - 1;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) == EntryKind::File) {
            contents.files.emplace_back(listing->name(i));
        } else if (listing->kind(i) == EntryKind::Directory) {
            contents.lines.push_back(
                {JoinPath(canonical, listing->name(i)), std::string(listing->name(i)), depth});
        }
    }
    return contents;
}

std::optional<std::string> Pane::destination(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    SystemError error;
    const auto canonical = CanonicalPath(path, error);
    if (!canonical) throw DirectoryError(path, error.reason());
    if (*canonical == directory_) return std::nullopt;
    return canonical;
}

void Pane::show(PaneContents contents) {
    // Worked out before the directory is replaced below. Within one drive the box is left alone,
    // so a drive set by showDrive stays shown.
    const bool otherDrive =
        directory_.empty() || driveOf(contents.directory) != driveOf(directory_);
    ++readings_;
    directory_ = std::move(contents.directory);
    lines_ = std::move(contents.lines);
    currentLine_ = contents.currentLine;
    files_ = std::move(contents.files);
    if (otherDrive) syncDrive();
}

void Pane::showSameAs(const Pane& other) {
    if (other.directory_.empty()) return;
    // The copy counts as a reading, so readings_ goes up here too.
    show({other.directory_, other.lines_, other.currentLine_, other.files_});
}

SystemError Pane::read(const std::string& canonical) {
    // Nothing changes until the directory has been read.
    SystemError error;
    // No stopping function is passed, so a missing result means failure and error holds the
    // reason.
    auto contents = ReadPaneContents(canonical, error);
    if (!contents) return error;
    show(std::move(*contents));
    return {};
}

// With 3 drives, an index of 7 becomes 3, which shows none.
void Pane::showDrive(std::size_t index) { shownDrive_ = std::min(index, drives_.size()); }

void Pane::chooseDrive(std::size_t index) {
    if (index >= drives_.size()) return;
    showDrive(index);
    enter(drives_[index]);
}

bool Pane::syncDrive() {
    const std::string drive = driveOf(directory_);
    const auto found = std::find(drives_.begin(), drives_.end(), drive);
    const auto index = static_cast<std::size_t>(found - drives_.begin());
    // A drive that is not in the list leaves the box as it was.
    if (found == drives_.end() || index == shownDrive_) return false;
    shownDrive_ = index;
    return true;
}

}  // namespace quorvane::window
