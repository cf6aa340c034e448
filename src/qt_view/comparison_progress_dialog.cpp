/*
 * Builds a fixed-size, application-modal dialog from the layout table and fills it from the
 * running comparison's progress. The constructor shows the first state itself; later states appear
 * when the owner calls showProgress again, since no timer or signal here does so. The Cancel
 * button ends in reject, which passes the wish to the logic and leaves the window open.
 */
#include "qt_view/comparison_progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/qt_text.h"
#include "window/main_window_logic.h"

namespace quorvane::qt_view {

ComparisonProgressDialog::ComparisonProgressDialog(window::MainWindowLogic& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      logic_(logic) {
    const window::WindowLayout& layout = window::ProgressDialogLayout();
    setObjectName(Text(layout.name));
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(layout.clientWidth, layout.clientHeight);
    using Control = window::ProgressDialogControl;
    label_ = Placed(new QLabel(this), window::ControlOf(Control::Counts));
    bar_ = Placed(new QProgressBar(this), window::ControlOf(Control::Bar));
    bar_->setTextVisible(false);
    // The bar counts in thousandths, whatever the number of files.
    bar_->setRange(0, 1000);
    const window::ControlLayout& cancel = window::ControlOf(Control::CancelButton);
    cancelButton_ = Placed(new QPushButton(Text(cancel.caption), this), cancel);
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &ComparisonProgressDialog::reject);
    // Uses the label, the bar and the button, so it has to come after all three are made.
    showProgress();
}

void ComparisonProgressDialog::showProgress() {
    const window::ComparisonProgress progress = logic_.comparisonRun().progress();
    label_->setText(ToQt(progress.text));
    // While stopping, the text is still refreshed but the bar keeps its last value, and the button
    // stays disabled because nothing here enables it again.
    if (progress.stopping) {
        cancelButton_->setEnabled(false);
        return;
    }
    bar_->setValue(progress.thousandths);
}

// Leaves out QDialog::reject, which would hide the dialog. QDialog's close event also calls this
// and is ignored while the dialog is still visible afterwards.
void ComparisonProgressDialog::reject() {
    // The dialog stays until the comparison has ended.
    logic_.cancel();
}

}  // namespace quorvane::qt_view
