/*
 * Shows one pane's files and announces a choice through fileChosen, after which the receiver can
 * ask selectedIndex which file it was. Names and directory are read from the pane at each call.
 * ApplyFilePath changes the pane through the logic, and showPane resets the model once the pane's
 * reading counter has moved.
 */
#include "qt_view/file_list_box.h"

#include <QKeyEvent>

#include "qt_view/pane_lines_model.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {

FileListBox::FileListBox(window::MainWindowLogic& logic, Side side, QWidget* parent)
    : QListView(parent),
      logic_(logic),
      side_(side),
      model_(new PaneLinesModel(logic.pane(side), PaneLinesModel::Lines::Files, this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, &FileListBox::fileChosen);
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        // The line the keyboard stands on is the one chosen.
        if (currentIndex().isValid()) {
            // Selected before the signal goes out, so a receiver that calls selectedIndex gets
            // this line. Without a current line the key goes to QListView as usual.
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
            event->accept();
            emit fileChosen();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

const std::string& FileListBox::directory() const { return logic_.pane(side_).directory(); }

const std::vector<std::string>& FileListBox::names() const {
    return logic_.pane(side_).fileNames();
}

int FileListBox::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection allows one index at most, so the first is the selected one.
    return selected.isEmpty() ? -1 : selected.front().row();
}

void FileListBox::ApplyFilePath(const std::string& path) { logic_.enterDirectory(side_, path); }

void FileListBox::showPane() {
    const window::Pane& pane = logic_.pane(side_);
    if (pane.readings() == shownReading_) return;
    shownReading_ = pane.readings();
    // No line is made current afterwards, unlike in the directory list.
    model_->reset();
}

}  // namespace quorvane::qt_view
