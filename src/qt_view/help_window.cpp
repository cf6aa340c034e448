/*
 * Shows a help file as tabbed lists and a text view, all built from the layout table. The
 * constructor makes the widgets once and records each with its table entry in built_, which
 * placeControls walks to fit them to the window's size. openFile fills lists and text from
 * topics_, and activating a line scrolls the text to that line's anchor. A list's row number is
 * used as the line number in topics_, so a list has to be refilled whenever its lines change.
 */
#include "qt_view/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <algorithm>
#include <map>

#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"
#include "qt_view/qt_text.h"

namespace quorvane::qt_view {
namespace {

using window::ControlKind;
using window::HelpPage;

using Help = window::HelpWindowControl;

// The page a list of the layout stands on.
HelpPage PageOfList(const window::ControlLayout& list) {
    if (window::IsControl(list, Help::Index)) return HelpPage::Keywords;
    if (window::IsControl(list, Help::Results)) return HelpPage::Search;
    // Any list that is neither the index nor the results counts as the contents.
    return HelpPage::Contents;
}

void Fill(QListWidget* list, const std::vector<window::HelpLine>& lines) {
    list->clear();
    for (const window::HelpLine& line : lines) list->addItem(ToQt(line.title));
}

}  // namespace

// Worked out at each call, so a change of the current directory takes effect at the next opening.
QStringList HelpSearchPlaces() {
    return {QDir::currentPath(), QCoreApplication::applicationDirPath(),
            QStringLiteral(QUORVANE_DATA_DIR)};
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    const window::WindowLayout& layout = window::HelpWindowLayout();
    setObjectName(Text(layout.name));
    // The program ends with its main window, not with its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    resize(layout.clientWidth, layout.clientHeight);

    // Widgets by table index, for use as parents. at() throws for an unknown index, so a container
    // has to precede its contents in the table, and the tab control has to precede its pages.
    std::map<std::size_t, QWidget*> containers;
    for (const window::ControlLayout& control : layout.controls) {
        const window::ControlLayout* container = window::ParentOf(layout, control);
        QWidget* in = container ? containers.at(container->index) : this;
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Pages:
                widget = pages_ = new QTabWidget(in);
                break;
            case ControlKind::Page: {
                // Made without a parent, because addTab hands it to the tab control.
                widget = new QWidget;
                pages_->addTab(widget, Text(control.caption));
                // The tab control sizes its pages itself, so the filter is how this window learns
                // that a page's contents need placing again.
                widget->installEventFilter(this);
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(in);
                const HelpPage page = PageOfList(control);
                (page == HelpPage::Contents   ? contents_
                 : page == HelpPage::Keywords ? keywords_
                                              : results_) = list;
                connect(list, &QListWidget::itemActivated, this,
                        [this, list, page](QListWidgetItem* item) {
                            showSection(page, list->row(item));
                        });
                widget = list;
                break;
            }
            case ControlKind::TextLine:
                widget = query_ = new QLineEdit(in);
                query_->setPlaceholderText(Text(control.caption));
                connect(query_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
                break;
            case ControlKind::Document:
                widget = text_ = new QTextBrowser(in);
                text_->setOpenExternalLinks(false);
                break;
            default:
                // Goes on with the next control: a kind not handled above gets no widget and no
                // entry in built_.
                continue;
        }
        ApplyLayout(widget, control);
        containers[control.index] = widget;
        // Keeps a pointer into the layout table, whose entries therefore have to outlive this
        // window.
        built_.push_back({&control, widget});
    }

    std::vector<std::pair<int, QWidget*>> stops;
    for (const Built& one : built_)
        if (one.blueprint->tabOrder >= 0) stops.emplace_back(one.blueprint->tabOrder, one.widget);
    // Pairs sort by tab order first. Orders 2, 0, 1 become 0, 1, 2, and the loop then links 0 to 1
    // and 1 to 2, the sequence setTabOrder needs for a chain.
    std::sort(stops.begin(), stops.end());
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].second, stops[i].second);
}

void HelpWindow::openFile(const QString& helpFile) {
    std::vector<std::string> places;
    for (const QString& place : HelpSearchPlaces()) places.push_back(PathBytes(place));
    // Comes first, since the lists, the title and the document below are all read from the newly
    // opened topics.
    topics_.open(PathBytes(helpFile), places);
    Fill(contents_, topics_.lines(HelpPage::Contents));
    Fill(keywords_, topics_.lines(HelpPage::Keywords));
    Fill(results_, topics_.lines(HelpPage::Search));
    setWindowTitle(ToQt(topics_.title()));
    if (const window::HelpDocument* document = topics_.document()) {
        // Set before the HTML, so that relative names in it, such as images, are looked up beside
        // the help file.
        text_->setSearchPaths({QFileInfo(openedFile()).absolutePath()});
        text_->setHtml(ToQt(document->html()));
    } else {
        // Without a document the text view says so in plain text, so no character of the message
        // is read as markup.
        text_->setPlainText(ToQt(topics_.missingText()));
    }
}

QString HelpWindow::openedFile() const { return PathText(topics_.openedFile()); }

QStringList HelpWindow::contents() const {
    QStringList titles;
    for (const window::HelpLine& line : topics_.lines(HelpPage::Contents))
        titles << ToQt(line.title);
    return titles;
}

QStringList HelpWindow::search(const QString& text) const {
    // Searches in a copy, so the lines behind the visible results list stay in step with its rows.
    window::HelpTopics topics = topics_;
    topics.search(text.toStdString());
    QStringList found;
    for (const window::HelpLine& line : topics.lines(HelpPage::Search)) found << ToQt(line.title);
    return found;
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sizing and centring happen once, at the first showing by the program with a screen known;
    // later showings keep the size and place the user chose.
    if (event->spontaneous() || placed_ || !screen()) return;
    placed_ = true;
    // Never larger than the screen it opens on, with room for the window
    // manager's frame, and in its middle.
    const QRect available = screen()->availableGeometry();
    // On an available area of 1000 by 800 the window gets at most 900 by 640; a smaller window
    // keeps its size.
    resize(std::min(width(), available.width() * 9 / 10),
           std::min(height(), available.height() * 8 / 10));
    // rect().center() is the window's middle in its own coordinates, so the difference is the top
    // left corner that centres it.
    move(available.center() - rect().center());
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// Placing the tab control can resize a page and so lead back here; the nested call sets the same
// geometry again, which causes no further resize. The event itself is still passed on.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // A page takes the size its tab control gives it.
    if (event->type() == QEvent::Resize) placeControls();
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::placeControls() {
    const window::WindowLayout& layout = window::HelpWindowLayout();
    // Negative when the window is smaller than the layout's size.
    const QSize clientGrowth(width() - layout.clientWidth, height() - layout.clientHeight);
    // How much each container grew, by its place in the table.
    std::map<std::size_t, QSize> growth;
    // built_ is in table order, so a container's growth is known before its contents ask for it.
    for (const Built& one : built_) {
        const window::ControlLayout& control = *one.blueprint;
        if (control.kind == ControlKind::Page) {
            // Where its tab control put it.
            growth[control.index] =
                one.widget->size() - QSize(control.place.width, control.place.height);
            continue;
        }
        const window::ControlLayout* container = window::ParentOf(layout, control);
        const QSize grew = container ? growth.at(container->index) : clientGrowth;
        const window::Place place = window::Grown(control, grew.width(), grew.height());
        one.widget->setGeometry(place.left, place.top, place.width, place.height);
        // The growth left after Grown has placed the control, which can differ from its
        // container's, is what its own contents go by.
        growth[control.index] =
            QSize(place.width - control.place.width, place.height - control.place.height);
    }
}

void HelpWindow::showSection(HelpPage page, int line) {
    // QListWidget::row gives -1 for an item it does not hold, which must not reach the unsigned
    // cast.
    if (line < 0) return;
    // A line without an anchor leaves the text where it is.
    if (const auto anchor = topics_.anchorOf(page, static_cast<std::size_t>(line)))
        text_->scrollToAnchor(ToQt(*anchor));
}

// Refills the results at once, since the search has replaced the lines that their rows refer to;
// the other lists and the text stay.
void HelpWindow::runSearch() {
    topics_.search(query_->text().toStdString());
    Fill(results_, topics_.lines(HelpPage::Search));
}

}  // namespace quorvane::qt_view
