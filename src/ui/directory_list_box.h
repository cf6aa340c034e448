#pragma once

#include <QListWidget>
#include <string>

#include "platform/system_error.h"

namespace quorvane::ui {

class DriveComboBox;
class FileListBox;

// The directory list of a pane: the root and every directory above its
// directory, the directory itself (selected), and its subdirectories in name
// order. Opening a line (double-click or Enter) enters that directory; the
// linked file list and drive box follow.
class DirectoryListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    void setFileList(FileListBox* fileList) { fileList_ = fileList; }
    void setDriveBox(DriveComboBox* driveBox) { driveBox_ = driveBox; }

    const std::string& directory() const { return directory_; }
    // The path of each line, in line order.
    std::vector<std::string> linePaths() const;

    // Enters path (as the system reports it once entered). Nothing happens when
    // it is the directory already or empty. Throws DirectoryError when it cannot
    // be entered or listed; the pane then keeps its directory.
    void setDirectory(const std::string& path);
    // The same without an error raised: the system's reason when it fails,
    // with the path that failed.
    SystemError moveTo(const std::string& path, std::string& failed);
    // Reads the directory again from the disk, lines and files; throws
    // DirectoryError when that fails, leaving both as they were.
    void rebuild();

  private:
    SystemError enter(const std::string& canonical);
    void openLine(QListWidgetItem* item);

    std::string directory_;
    FileListBox* fileList_ = nullptr;
    DriveComboBox* driveBox_ = nullptr;
};

}  // namespace quorvane::ui
