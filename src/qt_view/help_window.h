#pragma once

#include <QWidget>

#include "window/help_document.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace quorvane::qt_view {

// Where a help file given by its bare name is looked for, in this order: the
// current directory, beside the program (a build tree), the installed data
// folder.
QStringList HelpSearchPlaces();

// The help topics window: the help document beside a list of its contents, an
// index of its headings and a full-text search over its sections.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the help file: a full path, or a bare name looked for in the
    // help search places; the window then takes the document's title.
    void openFile(const QString& helpFile);
    const QString& openedFile() const { return openedFile_; }
    QStringList contents() const;
    QStringList search(const QString& text) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showSection(const QString& anchor);
    void runSearch();

    QTextBrowser* browser_;
    QTabWidget* tabs_;
    QListWidget* contents_;
    QListWidget* index_;
    QLineEdit* query_;
    QListWidget* results_;
    window::HelpDocument document_;
    QString openedFile_;
    bool placed_ = false;
};

}  // namespace quorvane::qt_view
