#include "ui/DirectoryListBox.h"

#include <climits>
#include <cstdlib>

#include "core/errors.h"
#include "platform/directory_listing.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/error_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

std::string Canonical(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) throw DirectoryError(path);
    std::string canonical = resolved;
    std::free(resolved);
    return canonical;
}

std::string Child(const std::string& dir, std::string_view name) {
    return (dir == "/" ? dir : dir + "/") + std::string(name);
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
    if (canonical == directory_) return;
    enter(canonical);
}

void DirectoryListBox::rebuild() {
    if (!directory_.empty()) enter(directory_);
}

void DirectoryListBox::enter(const std::string& canonical) {
    // One listing serves the directory lines and the file list, and nothing
    // changes until it has been read.
    const auto listing = DirectoryListing::Read(canonical);
    if (!listing) throw DirectoryError(canonical);

    const bool otherDrive =
        driveBox_ && driveBox_->driveOf(canonical) != driveBox_->driveOf(directory_);
    directory_ = canonical;
    clear();
    int depth = 0;
    auto addLine = [&](const std::string& path, const QString& text) {
        auto* line = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + text, this);
        line->setData(kPathRole, QByteArray::fromStdString(path));
        ++depth;
        return line;
    };
    addLine("/", QStringLiteral("/"));
    std::size_t from = 1;
    while (from < canonical.size()) {
        const std::size_t slash = canonical.find('/', from);
        const std::size_t end = slash == std::string::npos ? canonical.size() : slash;
        addLine(canonical.substr(0, end), PathText(canonical.substr(from, end - from)));
        from = end + 1;
    }
    setCurrentRow(count() - 1);
    const int childDepth = depth;
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) != EntryKind::Directory) continue;
        depth = childDepth;
        addLine(Child(canonical, listing->name(i)), PathText(std::string(listing->name(i))));
    }

    if (fileList_) fileList_->showEntries(canonical, *listing);
    if (otherDrive) driveBox_->showDriveOf(canonical);
    emit directoryChanged();
}

void DirectoryListBox::openLine(QListWidgetItem* line) {
    if (!line) return;
    const std::string path = line->data(kPathRole).toByteArray().toStdString();
    RunGuarded(window(), [&] { setDirectory(path); });
}

}  // namespace quorvane::ui
