#pragma once

#include <QWidget>
#include <vector>

#include "window/help_topics.h"
#include "window/layout.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace quorvane::qt_view {

// Where a help file given by its bare name is looked for, in this order: the
// current directory, beside the program (a build tree), the installed data
// folder.
QStringList HelpSearchPlaces();

// The help topics window, built from its layout (window::HelpWindowLayout):
// the help document beside a list of its contents, an index of its headings
// and a full-text search over its sections (window::HelpTopics).
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the help file: a full path, or a bare name looked for in the
    // help search places; the window then takes the document's title.
    void openFile(const QString& helpFile);
    QString openedFile() const;
    // The titles of the contents page, and of the sections a search finds.
    QStringList contents() const;
    QStringList search(const QString& text) const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Each control at its place, grown as its container grew.
    void placeControls();
    void showSection(window::HelpPage page, int line);
    void runSearch();

    // The controls in the order of the layout.
    struct Built {
        const window::ControlLayout* blueprint;
        QWidget* widget;
    };
    std::vector<Built> built_;
    QTabWidget* pages_ = nullptr;
    QListWidget* contents_ = nullptr;
    QListWidget* keywords_ = nullptr;
    QLineEdit* query_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* text_ = nullptr;
    window::HelpTopics topics_;
    bool placed_ = false;
};

}  // namespace quorvane::qt_view
