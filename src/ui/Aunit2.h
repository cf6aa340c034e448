#pragma once

#include <QDialog>

namespace quorvane::ui {

inline constexpr const char* kReleaseDate = "2002/01/29";

// The About box. OK or the close box closes it; Esc does not.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvane::ui
