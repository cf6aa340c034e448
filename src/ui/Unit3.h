#pragma once

#include <QDialog>

namespace quorvane::ui {

class TForm1;

// The dialog that saves a data file of directory A.
class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(TForm1& mainWindow, QWidget* parent = nullptr);

  private:
    TForm1& mainWindow_;
};

}  // namespace quorvane::ui
