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

// The file list of a pane: every file of its directory, hidden ones too, in
// name order, without subdirectories, as the pane holds them, shown through
// a model that asks the pane for the lines it draws.
class FileListBox : public QListView {
    Q_OBJECT
  public:
    FileListBox(window::MainWindowLogic& logic, Side side, QWidget* parent = nullptr);

    const std::string& directory() const;
    const std::vector<std::string>& names() const;
    // The selected entry's index, -1 when none is selected.
    int selectedIndex() const;

    // Sets the pane's directory; an empty path changes nothing. Throws
    // DirectoryError when it cannot be entered.
    void ApplyFilePath(const std::string& path);
    // Shows the pane's files, when they changed.
    void showPane();

  signals:
    // A file was chosen with the mouse, Enter or Space; arrow keys only move.
    void fileChosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    window::MainWindowLogic& logic_;
    Side side_;
    PaneLinesModel* model_;
    std::size_t shownReading_ = 0;
};

}  // namespace quorvane::qt_view
