#include "qt_view/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "qt_view/fonts.h"
#include "qt_view/qt_text.h"

namespace quorvane::qt_view {
namespace {

constexpr int kAnchorRole = Qt::UserRole;

QString Locate(const QString& helpFile) {
    if (QFileInfo(helpFile).isAbsolute()) return helpFile;
    for (const QString& dir : HelpSearchPlaces()) {
        const QString candidate = QDir(dir).filePath(helpFile);
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return helpFile;
}

}  // namespace

QStringList HelpSearchPlaces() {
    return {QDir::currentPath(), QCoreApplication::applicationDirPath(),
            QStringLiteral(QUORVANE_DATA_DIR)};
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    // The program ends with its main window, not with its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("quorvane ﾍﾙﾌﾟ"));
    setFont(WindowFont());
    resize(720, 480);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenExternalLinks(false);
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("HelpIndex"));
    auto* searchPage = new QWidget;
    query_ = new QLineEdit(searchPage);
    query_->setObjectName(QStringLiteral("HelpQuery"));
    query_->setPlaceholderText(QStringLiteral("検索する言葉"));
    results_ = new QListWidget(searchPage);
    results_->setObjectName(QStringLiteral("HelpResults"));
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(query_);
    searchLayout->addWidget(results_);

    tabs_ = new QTabWidget;
    tabs_->addTab(contents_, QStringLiteral("目次"));
    tabs_->addTab(index_, QStringLiteral("ｷｰﾜｰﾄﾞ"));
    tabs_->addTab(searchPage, QStringLiteral("検索"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    for (QListWidget* list : {contents_, index_, results_})
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { showSection(item->data(kAnchorRole).toString()); });
    connect(query_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
}

void HelpWindow::openFile(const QString& helpFile) {
    openedFile_ = Locate(helpFile);
    contents_->clear();
    index_->clear();
    results_->clear();
    const auto document = window::HelpDocument::Load(PathBytes(openedFile_));
    if (!document) {
        document_ = window::HelpDocument();
        browser_->setHtml(
            QStringLiteral("<p>ﾍﾙﾌﾟﾌｧｲﾙ %1 が見つかりません。</p>").arg(helpFile.toHtmlEscaped()));
        return;
    }
    document_ = *document;
    browser_->setSearchPaths({QFileInfo(openedFile_).absolutePath()});
    browser_->setHtml(ToQt(document_.html()));
    // The document's own title names the window once it was found.
    if (!document_.title().empty()) setWindowTitle(ToQt(document_.title()));
    for (const window::HelpSection& section : document_.sections()) {
        auto* line = new QListWidgetItem(ToQt(section.title), contents_);
        line->setData(kAnchorRole, ToQt(section.anchor));
    }
    for (const window::HelpKeyword& keyword : document_.keywords()) {
        auto* entry = new QListWidgetItem(ToQt(keyword.title), index_);
        entry->setData(kAnchorRole, ToQt(keyword.anchor));
    }
}

QStringList HelpWindow::contents() const {
    QStringList titles;
    for (const auto& section : document_.sections()) titles << ToQt(section.title);
    return titles;
}

QStringList HelpWindow::search(const QString& text) const {
    QStringList found;
    for (const window::HelpSection* section : document_.search(text.toStdString()))
        found << ToQt(section->title);
    return found;
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || placed_ || !screen()) return;
    placed_ = true;
    // Never larger than the screen it opens on, with room for the window
    // manager's frame, and in its middle.
    const QRect available = screen()->availableGeometry();
    resize(std::min(width(), available.width() * 9 / 10),
           std::min(height(), available.height() * 8 / 10));
    move(available.center() - rect().center());
}

void HelpWindow::showSection(const QString& anchor) { browser_->scrollToAnchor(anchor); }

void HelpWindow::runSearch() {
    results_->clear();
    for (const window::HelpSection* section : document_.search(query_->text().toStdString())) {
        auto* item = new QListWidgetItem(ToQt(section->title), results_);
        item->setData(kAnchorRole, ToQt(section->anchor));
    }
}

}  // namespace quorvane::qt_view
