/*
 * Declares a dialog that works on the main window it is built with and exposes its activation,
 * menu and button handlers as public slots.
 */
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvane::ui {

class CheckListBox;
class TForm1;

// The dialog that saves a data file of chosen files of directory A.
class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(TForm1& mainWindow, QWidget* parent = nullptr);

  public slots:
    void FormActivate();
    void SelectAll1Click();
    void X1Click();
    void C1Click();
    void B1Click();
    void B2Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Bound once by the constructor and never reseated, so the main window must outlive this
    // dialog.
    TForm1& mainWindow_;
    CheckListBox* CheckListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label1 = nullptr;
};

}  // namespace quorvane::ui
