#pragma once

#include <QDialog>

namespace quorvane::qt_view {

class TabColumnLabel;

// The program's modal box: caption "quorvane", the text in the program's font
// with its labelled lines in two columns, one OK button (Enter and Esc close
// it too), and the error icon for the standard error box. It is as large as
// its text, and Ctrl+C copies the whole box as Windows copies a message box.
// Screen readers hear it as an alert.
class MessageBox : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Message, Error };

    MessageBox(Kind kind, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    TabColumnLabel* textLabel() const { return label_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TabColumnLabel* label_;
};

}  // namespace quorvane::qt_view
