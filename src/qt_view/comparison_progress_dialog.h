#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvane::window {
class MainWindowLogic;
}

namespace quorvane::qt_view {

// Shown while a long comparison runs: the files done of all, and Cancel.
// Cancel, Esc and the close box all ask the comparison to stop; the dialog
// then says that it is stopping, and the main window closes it when the
// comparison has ended. Its controls, by object name: Label1 the files done,
// ProgressBar1, Button1 Cancel.
class ComparisonProgressDialog : public QDialog {
    Q_OBJECT
  public:
    ComparisonProgressDialog(window::MainWindowLogic& logic, QWidget* parent = nullptr);

    // Shows the comparison's progress again.
    void showProgress();

  public slots:
    void reject() override;

  private:
    window::MainWindowLogic& logic_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
};

}  // namespace quorvane::qt_view
