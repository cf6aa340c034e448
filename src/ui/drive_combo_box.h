#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace quorvane::ui {

class DirectoryListBox;

// The drive box of a pane: the mounted file systems by their mount points.
// Choosing one moves the linked directory list to it.
class DriveComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveComboBox(QWidget* parent = nullptr);

    void setDirList(DirectoryListBox* dirList) { dirList_ = dirList; }
    const std::vector<std::string>& drives() const { return drives_; }
    // The drive shown.
    std::string drive() const;
    // The drive that holds path.
    std::string driveOf(const std::string& path) const;
    // Shows the drive of path, without moving the directory list.
    void showDriveOf(const std::string& path);

  signals:
    void exited();  // the focus left the box

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void chooseDrive(int index);

    std::vector<std::string> drives_;
    DirectoryListBox* dirList_ = nullptr;
};

}  // namespace quorvane::ui
