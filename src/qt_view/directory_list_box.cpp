#include "qt_view/directory_list_box.h"

#include "qt_view/qt_text.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {

DirectoryListBox::DirectoryListBox(window::MainWindowLogic& logic, Side side, QWidget* parent)
    : QListWidget(parent), logic_(logic), side_(side) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* line) {
        if (line) logic_.openDirectoryLine(side_, static_cast<std::size_t>(row(line)));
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
    if (pane.readings() == shownReading_) return;
    shownReading_ = pane.readings();
    clear();
    for (const window::DirectoryLine& line : pane.directoryLines())
        addItem(QString(line.depth * 2, QLatin1Char(' ')) + PathText(line.text));
    setCurrentRow(static_cast<int>(pane.currentLine()));
}

}  // namespace quorvane::qt_view
