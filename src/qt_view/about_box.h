#pragma once

#include <QDialog>

namespace quorvane::qt_view {

// The About box. OK or the close box closes it; Esc does not. Its controls, by
// object name: Label1 the name, Label3 the date, Label2 the credit line,
// Label4 "free software", Label5 the e-mail line, Button1 OK.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvane::qt_view
