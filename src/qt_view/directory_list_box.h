#pragma once

#include <QListView>
#include <string>
#include <vector>

#include "core/file_difference.h"

namespace quorvane::window {
class MainWindowLogic;
}

namespace quorvane::qt_view {

class PaneLinesModel;

// The directory list of a pane: the root and every directory above its
// directory, the directory itself (selected), and its subdirectories in name
// order, as the pane holds them, shown through a model that asks the pane for
// the lines it draws. Opening a line (double-click or Enter) enters that
// directory.
class DirectoryListBox : public QListView {
    Q_OBJECT
  public:
    DirectoryListBox(window::MainWindowLogic& logic, Side side, QWidget* parent = nullptr);

    const std::string& directory() const;
    // The path of each line, in line order.
    std::vector<std::string> linePaths() const;

    // Enters path; throws DirectoryError when it cannot be entered or listed,
    // and the pane then keeps its directory.
    void setDirectory(const std::string& path);
    // Reads the directory again from the disk, lines and files; throws
    // DirectoryError when that fails, leaving both as they were.
    void rebuild();
    // Shows the pane's lines, when they changed.
    void showPane();

  private:
    window::MainWindowLogic& logic_;
    Side side_;
    PaneLinesModel* model_;
    std::size_t shownReading_ = 0;
};

}  // namespace quorvane::qt_view
