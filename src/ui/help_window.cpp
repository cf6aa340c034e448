/*
 * Shows an HTML help file beside three tabs: contents, keywords and search. openFile locates the
 * file, gives it to the browser and cuts its source into sections_, which the contents tab mirrors
 * and the search reads. Each line in the three lists carries the anchor of its heading, and
 * activating it scrolls the browser there. The lists are empty until openFile has run, and each
 * call starts them over.
 */
#include "ui/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "ui/fonts.h"

namespace quorvane::ui {
namespace {

constexpr int kAnchorRole = Qt::UserRole;

// An absolute path is returned without a look at the disk. A relative one goes through the search
// places in turn, and the first existing file wins; if none exists the name comes back unchanged,
// and openFile reports the failed open.
QString Locate(const QString& helpFile) {
    if (QFileInfo(helpFile).isAbsolute()) return helpFile;
    for (const QString& dir : HelpSearchPlaces()) {
        const QString candidate = QDir(dir).filePath(helpFile);
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return helpFile;
}

}  // namespace

// The order sets the precedence: a help file in the current directory hides one beside the
// program, which hides one in QUORVANE_DATA_DIR.
QStringList HelpSearchPlaces() {
    return {QDir::currentPath(), QCoreApplication::applicationDirPath(),
            QStringLiteral(QUORVANE_DATA_DIR)};
}

namespace {

// Qt parses the fragment, so tags disappear and entities become characters; a search then compares
// with the text a reader sees.
QString PlainText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

}  // namespace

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
    // Created without a parent; adding the pages to tabs_ gives them one, which also deletes them.
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("HelpIndex"));
    // The keywords are sorted by title, while the contents keep the order of the document.
    index_->setSortingEnabled(true);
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
    // Emptied before the open, so a file that cannot be opened does not leave the previous file's
    // lines behind.
    sections_.clear();
    contents_->clear();
    index_->clear();
    results_->clear();
    QFile file(openedFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        browser_->setHtml(
            QStringLiteral("<p>ﾍﾙﾌﾟﾌｧｲﾙ %1 が見つかりません。</p>").arg(helpFile.toHtmlEscaped()));
        return;
    }
    const QString html = QString::fromUtf8(file.readAll());
    // Set before setHtml, so that relative images and style sheets are found in the help file's
    // folder.
    browser_->setSearchPaths({QFileInfo(openedFile_).absolutePath()});
    browser_->setHtml(html);
    // The document's own title names the window once it was found.
    if (!browser_->documentTitle().isEmpty()) setWindowTitle(browser_->documentTitle());

    // Sections start at the second-level headings; third-level ones go into the index too.
    static const QRegularExpression heading(QStringLiteral("<h([23]) id=\"([^\"]+)\">(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Start of the section still open, or -1 before the first h2. A section's text can be stored
    // only when the next h2 or the end of the file shows where it stops.
    qsizetype sectionStart = -1;
    // The captures are level, id and inner HTML: an h2 with id copy and title Copy gives 2, copy
    // and Copy. A heading without an id is not matched.
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString title = PlainText(match.captured(3));
        auto* entry = new QListWidgetItem(title, index_);
        entry->setData(kAnchorRole, match.captured(2));
        // An h3 opens no section, so its text stays in the h2 section around it.
        if (match.captured(1) != QLatin1String("2")) continue;
        // With h2 headings at 100 and 400, the second match stores the 300 characters from 100 as
        // the first section's text.
        if (sectionStart >= 0)
            sections_.back().text =
                PlainText(html.mid(sectionStart, match.capturedStart() - sectionStart));
        sections_.push_back({match.captured(2), title, {}});
        sectionStart = match.capturedStart();
        auto* line = new QListWidgetItem(title, contents_);
        line->setData(kAnchorRole, match.captured(2));
    }
    if (sectionStart >= 0) sections_.back().text = PlainText(html.mid(sectionStart));
}

QStringList HelpWindow::contents() const {
    QStringList titles;
    for (const auto& section : sections_) titles << section.title;
    return titles;
}

QStringList HelpWindow::search(const QString& text) const {
    QStringList found;
    // Blank input has to stop here, since every text contains the empty string.
    if (text.trimmed().isEmpty()) return found;
    for (const auto& section : sections_)
        if (section.text.contains(text.trimmed(), Qt::CaseInsensitive)) found << section.title;
    return found;
}

void HelpWindow::showSection(const QString& anchor) { browser_->scrollToAnchor(anchor); }

void HelpWindow::runSearch() {
    results_->clear();
    const QString text = query_->text();
    // search returns only titles, so the sections are walked again to get the anchor for each
    // result line.
    for (const auto& section : sections_) {
        if (!search(text).contains(section.title)) continue;
        auto* item = new QListWidgetItem(section.title, results_);
        item->setData(kAnchorRole, section.anchor);
    }
}

}  // namespace quorvane::ui
