#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace quorvane {
class DirectoryListing;
}

namespace quorvane::ui {

class DirectoryListBox;

// The file list of a pane: every file of its directory, hidden ones too, in
// name order, without subdirectories.
class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(QWidget* parent = nullptr);

    void setDirList(DirectoryListBox* dirList) { dirList_ = dirList; }

    const std::string& directory() const { return directory_; }
    const std::vector<std::string>& names() const { return names_; }
    // The selected entry's index, -1 when none is selected.
    int selectedIndex() const;

    // Sets the pane's directory through the linked directory list; an empty
    // path changes nothing. Throws DirectoryError when it cannot be entered.
    void ApplyFilePath(const std::string& path);
    // The same without an error raised: true when it failed.
    bool tryApplyFilePath(const std::string& path);

    void showEntries(const std::string& directory, const DirectoryListing& listing);

  signals:
    // A file was chosen with the mouse, Enter or Space; arrow keys only move.
    void fileChosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::string directory_;
    std::vector<std::string> names_;
    DirectoryListBox* dirList_ = nullptr;
};

}  // namespace quorvane::ui
