/*
 * Shows a directory as its chain from the root followed by its subdirectories, each line carrying
 * its path as raw bytes. Every change of directory ends in enter, which reads the listing first
 * and then updates the lines, the file list and the drive box together. Failures come back as a
 * SystemError, which setDirectory and rebuild turn into a DirectoryError.
 */
#include "ui/directory_list_box.h"

#include "core/errors.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"
#include "ui/drive_combo_box.h"
#include "ui/error_box.h"
#include "ui/file_list_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::openLine);
}

std::vector<std::string> DirectoryListBox::linePaths() const {
    std::vector<std::string> paths;
    for (int i = 0; i < count(); ++i)
        paths.push_back(item(i)->data(kPathRole).toByteArray().toStdString());
    return paths;
}

void DirectoryListBox::setDirectory(const std::string& path) {
    std::string failed;
    if (const SystemError error = moveTo(path, failed))
        throw DirectoryError(failed, error.reason());
}

SystemError DirectoryListBox::moveTo(const std::string& path, std::string& failed) {
    if (path.empty()) return {};
    SystemError error;
    const auto canonical = CanonicalPath(path, error);
    if (!canonical) {
        failed = path;
        return error;
    }
    // rebuild calls enter directly, because this test would stop it from reading the same
    // directory again.
    if (*canonical == directory_) return {};
    failed = *canonical;
    return enter(*canonical);
}

void DirectoryListBox::rebuild() {
    if (directory_.empty()) return;
    if (const SystemError error = enter(directory_))
        throw DirectoryError(directory_, error.reason());
}

SystemError DirectoryListBox::enter(const std::string& canonical) {
    // One listing serves the directory lines and the file list, and nothing
    // changes until it has been read.
    SystemError error;
    const auto listing = DirectoryListing::Read(canonical, error);
    if (!listing) return error;

    // Worked out before directory_ is overwritten, as the old directory's drive is needed.
    const bool otherDrive =
        driveBox_ && driveBox_->driveOf(canonical) != driveBox_->driveOf(directory_);
    directory_ = canonical;
    clear();
    int depth = 0;
    auto addLine = [&](const std::string& path, const QString& text) {
        // Two blanks per level: a chain of three steps gets 0, 2 and 4 blanks, and its
        // subdirectories get 6.
        auto* line = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + text, this);
        line->setData(kPathRole, QByteArray::fromStdString(path));
        ++depth;
        return line;
    };
    for (const PathStep& step : StepsFromRoot(canonical)) addLine(step.path, PathText(step.name));
    // The last line so far is the directory itself, so this must come before the subdirectories
    // are added.
    setCurrentRow(count() - 1);
    const int childDepth = depth;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) != EntryKind::Directory) continue;
        // addLine raises depth each time; putting it back keeps the subdirectories on one level.
        depth = childDepth;
        addLine(JoinPath(canonical, listing->name(i)), PathText(std::string(listing->name(i))));
    }

    if (fileList_) fileList_->showEntries(canonical, *listing);
    if (otherDrive) driveBox_->showDriveOf(canonical);
    return {};
}

void DirectoryListBox::openLine(QListWidgetItem* line) {
    if (!line) return;
    // Copied out first, because entering the directory clears the list and deletes this line.
    const std::string path = line->data(kPathRole).toByteArray().toStdString();
    RunGuarded(window(), [&] { setDirectory(path); });
}

}  // namespace quorvane::ui
