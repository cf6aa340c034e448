/*
 * Shows the progress of a comparison from counters that are owned elsewhere. Each showCounters
 * call reads them afresh, so the display moves only when a caller asks for it. A cancel does not
 * close the window: reject sets stopping_, which changes the text and freezes the bar, and emits
 * stopRequested once.
 */
#include "ui/comparison_progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvane::ui {

// The counters are kept by reference, so they must outlive the dialog.
ComparisonProgressDialog::ComparisonProgressDialog(const ComparisonCounters& counters,
                                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      counters_(counters),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("ComparisonProgressDialog"));
    setWindowTitle(QStringLiteral("比較しています"));
    setWindowModality(Qt::ApplicationModal);
    label_->setObjectName(QStringLiteral("Label1"));
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setTextVisible(false);
    cancelButton_->setObjectName(QStringLiteral("Button1"));
    cancelButton_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(cancelButton_, 0, Qt::AlignRight);
    setMinimumWidth(320);
    connect(cancelButton_, &QPushButton::clicked, this, &ComparisonProgressDialog::reject);
    showCounters();
}

void ComparisonProgressDialog::showCounters() {
    const std::size_t done = counters_.done;
    const std::size_t total = counters_.total;
    if (stopping_) {
        label_->setText(QStringLiteral("中止しています... %1 / %2 ﾌｧｲﾙ").arg(done).arg(total));
        return;
    }
    label_->setText(QStringLiteral("比較しています... %1 / %2 ﾌｧｲﾙ").arg(done).arg(total));
    // The bar counts in thousandths, whatever the number of files.
    bar_->setRange(0, 1000);
    // Limiting done to total keeps the value between 0 and 1000, and a total of 0 avoids the
    // division; 3 of 8 files gives 3000 / 8 = 375.
    bar_->setValue(total > 0 ? static_cast<int>(std::min<std::size_t>(done, total) * 1000 / total)
                             : 0);
}

void ComparisonProgressDialog::reject() {
    // The dialog stays until the comparison has ended.
    if (stopping_) return;
    // Set before the signal goes out, so that a directly connected slot already sees stopping() as
    // true.
    stopping_ = true;
    cancelButton_->setEnabled(false);
    showCounters();
    emit stopRequested();
}

}  // namespace quorvane::ui
