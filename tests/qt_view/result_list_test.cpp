// The result list's sideways scrolling over reports of every shape, in the
// shown main window: on a real X server the scroll bars appear and vanish for
// real, which is where a wide line once made the window crash or spin.

#include "qt_view/result_list.h"

#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "qt_view/file_list_box.h"
#include "qt_view/fonts.h"
#include "qt_view/main_window.h"
#include "window_test_base.h"

using namespace quorvane;
using namespace quorvane::qt_view;

namespace {

// The cast would turn a negative count into a huge size, so callers pass positive numbers.
std::vector<std::string> Repeat(const std::string& line, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), line);
}

// The name has 45 characters, and the compare test at the end works out its expected extent from
// that count, so a change here changes the number there.
const std::string kWideName = "release_notes_for_build_2024_12_15_x86_64.txt";
const std::string kWideVersion = "file a: 10.0.19041.1 (WinBuild.160101.0800)";
const std::string kKanaKanji = "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ情報が異なる共有部品の名前_漢字.dll";

// Four lines, the last one blank. Only the name varies, so a long name is what makes a block wide.
std::vector<std::string> Block(const std::string& name) {
    return {name, "size a: 1", "     b: 2", ""};
}

}  // namespace

class ResultListTest : public test::WindowTestBase {
    Q_OBJECT

    ResultList* list = nullptr;

    // What the Compare command does with its lines: show them, then the widest
    // line plus the margin as the extent.
    int show(const std::vector<std::string>& lines) {
        list->setLines(lines);
        const QFontMetrics metrics(list->font());
        // With no lines this stays 0 and the extent is the bare margin of 28, which is what the
        // empty list is checked against.
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
        list->setHorizontalExtent(widest + 28);
        return widest + 28;
    }

    // A line of n narrow characters, and the n whose line makes the extent
    // closest to the width given, from below or from above.
    std::string narrowLine(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }
    // The loop ends on the largest n whose line plus 28 still fits, equality included. At six
    // pixels a character and a width of 300, 45 characters give 298 and 46 would give 304, so the
    // result is 45, or 46 when above is set. The step over the edge is a whole character, not a
    // single pixel.
    int charactersForExtent(int width, bool above) {
        const QFontMetrics metrics(list->font());
        int n = 1;
        while (metrics.horizontalAdvance(QString(n + 1, QLatin1Char('x'))) + 28 <= width) ++n;
        return above ? n + 1 : n;
    }

    // The bar's range must be exactly the part that does not fit: an extent of 298 over a viewport
    // of 200 needs a maximum of 98 and a page step of 200. A failed check returns from this helper
    // only, not from the test, so the tests call it last.
    void expectSettled(int extent, const char* shape) {
        QScrollBar* bar = list->horizontalScrollBar();
        const int visible = list->viewport()->width();
        QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), std::max(0, extent - visible), 5000);
        // An extent equal to the visible width still needs no bar.
        QVERIFY2(bar->isVisible() == (extent > visible), shape);
        if (bar->isVisible()) QCOMPARE(bar->pageStep(), visible);
        // Scrolling all the way right shows the end of the widest line.
        bar->setValue(bar->maximum());
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(0);

        // The window goes on: a key posted now is handled, and a timer fires.
        bool timerFired = false;
        QTimer::singleShot(0, list, [&] { timerFired = true; });
        list->setFocus();
        // Posted events wait for the event loop, so their being handled shows that the loop still
        // turns after the bars have changed. Qt deletes them once they are delivered.
        QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, {}));
        QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, {}));
        QTRY_VERIFY_WITH_TIMEOUT(timerFired, 5000);
        // An empty list has no last row for the End key to reach.
        if (list->count() > 0)
            QTRY_COMPARE_WITH_TIMEOUT(list->currentIndex().row(), list->count() - 1, 5000);
    }

  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    // Runs before each data row as well as each plain test, so no extent or scroll position is
    // carried over from one shape to the next.
    void init() {
        setUpBase();
        showMainWindow();
        // Borrowed from form, which owns the control; cleanup deletes the form, so the pointer is
        // fetched anew here.
        list = child<ResultList>(form, "ListBox1");
    }

    void cleanup() { tearDownBase(); }

    // The number picks the case in the switch of the test below. A number without a case there
    // would leave the lines empty and repeat the empty-list check.
    void scrollsOverTheWidestLinePlusTheMarginWhateverTheShape_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("short report of short lines") << 0;
        QTest::newRow("long report of short lines") << 1;
        QTest::newRow("one wide name among a few short lines") << 2;
        QTest::newRow("one wide version among many short lines") << 3;
        QTest::newRow("every line wide, few lines") << 4;
        QTest::newRow("every line wide, many lines") << 5;
        QTest::newRow("half-width katakana and kanji") << 6;
        QTest::newRow("just as wide as the list") << 7;
        QTest::newRow("one pixel wider than the list") << 8;
        QTest::newRow("just as wide as the list beside a vertical bar") << 9;
        QTest::newRow("one pixel wider than the list beside a vertical bar") << 10;
        QTest::newRow("wide lines, then short ones, then wide again") << 11;
        QTest::newRow("empty list") << 12;
    }

    void scrollsOverTheWidestLinePlusTheMarginWhateverTheShape() {
        QFETCH(int, kind);
        // The viewport's width as it is with no scroll bar taking room, so the edge cases can be
        // worked out before any line is set.
        const int bare = list->maximumViewportSize().width();
        std::vector<std::string> lines;
        switch (kind) {
            case 0:
                lines = Block("x.txt");
                break;
            case 1:
                lines = Repeat("size a: 1", 300);
                break;
            case 2:
                lines = Block("a.txt");
                for (const auto& l : Block(kWideName)) lines.push_back(l);
                break;
            case 3:
                // The wide line is number 151 of 301, so the extent has to count a line far from
                // both ends of the report.
                lines = Repeat("size a: 1", 150);
                lines.push_back(kWideVersion);
                for (const auto& l : Repeat("     b: 2", 150)) lines.push_back(l);
                break;
            case 4:
                lines = Repeat(kWideVersion, 3);
                break;
            case 5:
                lines = Repeat(kWideName, 400);
                break;
            case 6:
                lines = {kKanaKanji, "ｺﾒﾝﾄ", "時刻の異なる長い日本語のファイル名前.txt", ""};
                break;
            case 7:
                lines = {narrowLine(charactersForExtent(bare, false))};
                break;
            case 8:
                lines = {narrowLine(charactersForExtent(bare, true))};
                break;
            case 9:
            case 10: {
                // The vertical bar takes its own width from the viewport, so the edge lies further
                // left: with 300 bare and a bar of 16, the line is fitted to 284.
                const int besideBar = bare - list->verticalScrollBar()->sizeHint().width();
                lines = Repeat("a", 300);
                lines.push_back(narrowLine(charactersForExtent(besideBar, kind == 10)));
                break;
            }
            case 11: {
                // Both earlier reports get 50 ms of event handling, so the bars can come and go
                // before the last wide report is set by the common call after the switch.
                show(Repeat(kWideName, 50));
                QTest::qWait(50);
                show(Block("x"));
                QTest::qWait(50);
                lines = Repeat(kWideVersion, 50);
                break;
            }
            case 12:
                break;
        }
        const int extent = show(lines);
        QCOMPARE(list->horizontalExtent(), extent);
        QCOMPARE(list->count(), static_cast<int>(lines.size()));
        expectSettled(extent, QTest::currentDataTag());
    }

    void aNewReportStartsAtItsLeftEdgeAndTop() {
        show(Repeat(kWideVersion, 300));
        // Without a range, setValue would be clamped to 0 and the checks at the end would pass
        // without proving anything.
        QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // As many lines as before and a longer widest one, 45 characters against 43, so the old
        // positions would still be in range; clamping alone cannot bring the bars back to 0.
        show(Repeat(kWideName, 300));
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }

    void aReportShownWhileTheWindowIsMinimisedScrollsOnceRestored() {
        form->showMinimized();
        QTest::qWait(100);
        // The extent is set while the window is minimised; the viewport is measured against it
        // only after the window is exposed again.
        const int extent = show(Repeat(kWideVersion, 200));
        form->showNormal();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        expectSettled(extent, "restored");
    }

    void theCompareCommandScrollsOverAWideNameAndALongVersion() {
        put("a/" + kWideName, "1");
        put("b/" + kWideName, "22");
        // These 60 pairs have equal bytes and differ only in the hour of their last write, 9
        // against 10, while the wide name differs in size.
        for (int i = 0; i < 60; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            put("a/" + name, "1");
            put("b/" + name, "1", 10);
        }
        form->findChild<FileListBox*>("FileListBox1")->ApplyFilePath(dir->path() + "/a");
        form->findChild<FileListBox*>("FileListBox2")->ApplyFilePath(dir->path() + "/b");
        QTest::keyClick(form, Qt::Key_F5);
        const auto& lines = list->lines();
        QVERIFY(std::find(lines.begin(), lines.end(), kWideName) != lines.end());
        // The six pixels a character in the next check hold for this font. QFontInfo gives the
        // family really in use, so a missing font is reported here and not as a puzzling width;
        // the extent expected is 270 + 28 = 298.
        QCOMPARE(QFontInfo(list->font()).family(), QStringLiteral("VL Gothic"));
        QCOMPARE(list->horizontalExtent(), 45 * 6 + 28);  // the name has 45 characters
        expectSettled(list->horizontalExtent(), "compare");
    }
};

QTEST_MAIN(ResultListTest)
#include "result_list_test.moc"
