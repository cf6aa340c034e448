#include "qt_view/file_list_box.h"

#include <QKeyEvent>

#include "qt_view/qt_text.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {

FileListBox::FileListBox(window::MainWindowLogic& logic, Side side, QWidget* parent)
    : QListWidget(parent), logic_(logic), side_(side) {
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
            current->setSelected(true);
            event->accept();
            emit fileChosen();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

const std::string& FileListBox::directory() const { return logic_.pane(side_).directory(); }

const std::vector<std::string>& FileListBox::names() const {
    return logic_.pane(side_).fileNames();
}

int FileListBox::selectedIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void FileListBox::ApplyFilePath(const std::string& path) { logic_.enterDirectory(side_, path); }

void FileListBox::showPane() {
    const window::Pane& pane = logic_.pane(side_);
    if (pane.readings() == shownReading_) return;
    shownReading_ = pane.readings();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(pane.fileNames().size()));
    for (const std::string& name : pane.fileNames()) texts.push_back(PathText(name));
    clear();
    addItems(texts);
}

}  // namespace quorvane::qt_view
