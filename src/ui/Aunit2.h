#pragma once

#include <QDialog>

namespace quorvane::ui {

// The About box.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
};

}  // namespace quorvane::ui
