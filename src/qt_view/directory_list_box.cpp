/*
 * Shows one pane's directory lines and turns user actions into calls on the main window logic,
 * keeping no directory data of its own. Opening a line, setDirectory and rebuild change the pane
 * only, and showPane has to be called for the view to follow. The pane's reading counter tells
 * showPane whether there is anything new.
 */
#include "qt_view/directory_list_box.h"

#include "qt_view/pane_lines_model.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {

DirectoryListBox::DirectoryListBox(window::MainWindowLogic& logic, Side side, QWidget* parent)
    : QListView(parent),
      logic_(logic),
      side_(side),
      model_(new PaneLinesModel(logic.pane(side), PaneLinesModel::Lines::Directories, this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListView::activated, this, [this](const QModelIndex& line) {
        if (line.isValid()) logic_.openDirectoryLine(side_, static_cast<std::size_t>(line.row()));
    });
}

const std::string& DirectoryListBox::directory() const { return logic_.pane(side_).directory(); }

std::vector<std::string> DirectoryListBox::linePaths() const {
    std::vector<std::string> paths;
    for (const auto& line : logic_.pane(side_).directoryLines()) paths.push_back(line.path);
    return paths;
}

void DirectoryListBox::setDirectory(const std::string& path) { logic_.enterDirectory(side_, path); }

void DirectoryListBox::rebuild() { logic_.rereadPane(side_); }

void DirectoryListBox::showPane() {
    const window::Pane& pane = logic_.pane(side_);
    // An equal counter means these lines are already on show, so scroll position and current line
    // stay as the user left them.
    if (pane.readings() == shownReading_) return;
    shownReading_ = pane.readings();
    model_->reset();
    // Set after the reset, so that the index is made against the new lines.
    setCurrentIndex(model_->index(static_cast<int>(pane.currentLine())));
    scrollTo(currentIndex());
}

}  // namespace quorvane::qt_view
