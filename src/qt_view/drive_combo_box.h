#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "core/file_difference.h"

namespace quorvane::window {
class MainWindowLogic;
}

namespace quorvane::qt_view {

// The drive box of a pane: the mounted file systems by their mount points,
// as the pane holds them. Choosing one moves the pane to it.
class DriveComboBox : public QComboBox {
    Q_OBJECT
  public:
    DriveComboBox(window::MainWindowLogic& logic, Side side, QWidget* parent = nullptr);

    const std::vector<std::string>& drives() const;
    // The drive shown.
    std::string drive() const;
    // The drive that holds path.
    std::string driveOf(const std::string& path) const;
    // Shows the pane's drives and the drive it says.
    void showPane();

  signals:
    void exited();  // the focus left the box

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    window::MainWindowLogic& logic_;
    Side side_;
};

}  // namespace quorvane::qt_view
