/*
 * Shows the current directory as indented steps from the root with its subdirectories below, and
 * moves to a directory when its line is activated. Calls to setDirectory and rebuild and activated
 * lines all end in enter, which updates the lines, the file list and the drive box together and
 * then emits directoryChanged. A path that cannot be resolved or read is thrown as a
 * DirectoryError.
 */
#include "ui/DirectoryListBox.h"

#include "core/errors.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/error_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

std::string Canonical(const std::string& path) {
    SystemError error;
    auto canonical = CanonicalPath(path, error);
    if (!canonical) throw DirectoryError(path, error.reason());
    return std::move(*canonical);
}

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
    if (path.empty()) return;
    const std::string canonical = Canonical(path);
    // The same directory is not read again; rebuild is the way to refresh it.
    if (canonical == directory_) return;
    enter(canonical);
}

void DirectoryListBox::rebuild() {
    if (!directory_.empty()) enter(directory_);
}

void DirectoryListBox::enter(const std::string& canonical) {
    // One listing serves the directory lines and the file list, and nothing
    // changes until it has been read.
    SystemError error;
    const auto listing = DirectoryListing::Read(canonical, error);
    if (!listing) throw DirectoryError(canonical, error.reason());

    // Worked out before directory_ is overwritten, since it compares the old drive with the new
    // one.
    const bool otherDrive =
        driveBox_ && driveBox_->driveOf(canonical) != driveBox_->driveOf(directory_);
    directory_ = canonical;
    clear();
    int depth = 0;
    auto addLine = [&](const std::string& path, const QString& text) {
        auto* line = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + text, this);
        // The path is kept as bytes beside the shown text, so opening a line never has to turn the
        // text back into a path.
        line->setData(kPathRole, QByteArray::fromStdString(path));
        ++depth;
        return line;
    };
    for (const PathStep& step : StepsFromRoot(canonical)) addLine(step.path, PathText(step.name));
    // The last step is the directory itself, so it becomes the current line before its children
    // are added.
    setCurrentRow(count() - 1);
    const int childDepth = depth;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) != EntryKind::Directory) continue;
        // addLine deepens the indent on each call, so it is set back to keep the children level.
        // After three steps childDepth is 3, and every child is indented by 6 spaces.
        depth = childDepth;
        addLine(JoinPath(canonical, listing->name(i)), PathText(std::string(listing->name(i))));
    }

    if (fileList_) fileList_->showEntries(canonical, *listing);
    // otherDrive is true only when there is a drive box, so the pointer needs no check of its own.
    if (otherDrive) driveBox_->showDriveOf(canonical);
    emit directoryChanged();
}

void DirectoryListBox::openLine(QListWidgetItem* line) {
    if (!line) return;
    // Copied out first, because entering the directory clears the list and deletes this line.
    const std::string path = line->data(kPathRole).toByteArray().toStdString();
    RunGuarded(window(), [&] { setDirectory(path); });
}

}  // namespace quorvane::ui
