#include "window/pane.h"

#include <algorithm>

#include "core/errors.h"
#include "platform/desktop_places.h"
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

void Pane::reread() {
    if (directory_.empty()) return;
    if (const SystemError error = read(directory_))
        throw DirectoryError(directory_, error.reason());
}

bool Pane::retreatToReadable() {
    std::string directory = directory_;
    while (!directory.empty()) {
        if (!read(directory)) return true;
        const std::string parent = ParentDirectory(directory);
        if (parent == directory) return false;
        directory = parent;
    }
    return false;
}

SystemError Pane::read(const std::string& canonical) {
    // One listing serves the directory lines and the file list, and nothing
    // changes until it has been read.
    SystemError error;
    const auto listing = DirectoryListing::Read(canonical, error);
    if (!listing) return error;

    const bool otherDrive = directory_.empty() || driveOf(canonical) != driveOf(directory_);
    ++readings_;
    directory_ = canonical;
    lines_.clear();
    int depth = 0;
    for (PathStep& step : StepsFromRoot(canonical))
        lines_.push_back({std::move(step.path), std::move(step.name), depth++});
    currentLine_ = lines_.size() - 1;
    files_.clear();
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) == EntryKind::File) {
            files_.emplace_back(listing->name(i));
        } else if (listing->kind(i) == EntryKind::Directory) {
            lines_.push_back(
                {JoinPath(canonical, listing->name(i)), std::string(listing->name(i)), depth});
        }
    }
    if (otherDrive) syncDrive();
    return {};
}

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
    if (found == drives_.end() || index == shownDrive_) return false;
    shownDrive_ = index;
    return true;
}

}  // namespace quorvane::window
