#pragma once

#include <QDialog>

#include "core/comparison_core.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvane::ui {

// Shown while a long comparison runs: the files done of all, from the
// comparison's counters, and Cancel. Cancel, Esc and the close box all ask
// the comparison to stop (stopRequested); the dialog then says that it is
// stopping, and whoever runs the comparison closes it when it has ended.
// Its controls, by object name: Label1 the files done, ProgressBar1, Button1
// Cancel.
class ComparisonProgressDialog : public QDialog {
    Q_OBJECT
  public:
    ComparisonProgressDialog(const ComparisonCounters& counters, QWidget* parent = nullptr);

    // Reads the counters again and shows them.
    void showCounters();
    bool stopping() const { return stopping_; }

  signals:
    void stopRequested();

  public slots:
    void reject() override;

  private:
    const ComparisonCounters& counters_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    bool stopping_ = false;
};

}  // namespace quorvane::ui
