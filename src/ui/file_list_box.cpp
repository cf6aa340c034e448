/*
 * Shows the files of a directory and passes requests for another one to the linked directory list.
 * That list reads the disk and hands its listing back through showEntries, so this box does no
 * reading itself. Clicks and keys both end in fileChosen.
 */
#include "ui/file_list_box.h"

#include <QKeyEvent>

#include "platform/directory_listing.h"
#include "ui/directory_list_box.h"
#include "ui/qt_text.h"

namespace quorvane::ui {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &FileListBox::fileChosen);
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        // The line the keyboard stands on is the one chosen.
        if (QListWidgetItem* current = currentItem()) {
            // Selected before the signal, so that a receiver calling selectedIndex gets this line.
            current->setSelected(true);
            event->accept();
            emit fileChosen();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

int FileListBox::selectedIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void FileListBox::ApplyFilePath(const std::string& path) {
    if (path.empty() || !dirList_) return;
    dirList_->setDirectory(path);
}

bool FileListBox::tryApplyFilePath(const std::string& path) {
    if (path.empty() || !dirList_) return false;
    std::string failed;
    // False also covers the early return above, where nothing was tried.
    return static_cast<bool>(dirList_->moveTo(path, failed));
}

void FileListBox::showEntries(const std::string& directory, const DirectoryListing& listing) {
    directory_ = directory;
    names_.clear();
    QStringList texts;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        if (listing.kind(i) != EntryKind::File) continue;
        // Each name keeps its raw bytes at the same index as its line, so a row number also serves
        // as an index into names_.
        names_.emplace_back(listing.name(i));
        texts.push_back(PathText(names_.back()));
    }
    clear();
    addItems(texts);
}

}  // namespace quorvane::ui
