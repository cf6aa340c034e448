/*
 * Offers the mount points, read once at construction, as drives and passes the user's choice to
 * the directory list. The rows of the box and drives_ share their indexes, so neither may be
 * reordered alone.
 */
#include "ui/DriveComboBox.h"

#include "platform/desktop_places.h"
#include "ui/DirectoryListBox.h"
#include "ui/error_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent), drives_(MountPoints()) {
    for (const auto& drive : drives_) addItem(PathText(drive));
    // activated is sent only for a choice by the user, so setting the row from code does not
    // change the directory.
    connect(this, qOverload<int>(&QComboBox::activated), this, &DriveComboBox::chooseDrive);
}

std::string DriveComboBox::drive() const {
    const int index = currentIndex();
    // currentIndex is -1 when no row is current, which gives an empty string.
    return index >= 0 && index < static_cast<int>(drives_.size())
               ? drives_[static_cast<std::size_t>(index)]
               : std::string();
}

std::string DriveComboBox::driveOf(const std::string& path) const {
    return MountPointOf(path, drives_);
}

void DriveComboBox::showDriveOf(const std::string& path) {
    const std::string drive = driveOf(path);
    // If no drive matches, the row shown stays as it was.
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i] == drive) {
            // Keeps listeners from taking this update for a new choice.
            const QSignalBlocker quiet(this);
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

void DriveComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    emit exited();
}

void DriveComboBox::chooseDrive(int index) {
    if (!dirList_ || index < 0 || index >= static_cast<int>(drives_.size())) return;
    // A drive that cannot be entered stays shown until the boxes are synchronised.
    RunGuarded(window(), [&] { dirList_->setDirectory(drives_[static_cast<std::size_t>(index)]); });
}

}  // namespace quorvane::ui
