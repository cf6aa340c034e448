// Times the window's own work on big folders: reading a pane again (the
// refresh of one pane) and the Compare command. With --stall, one Compare
// while a timer on the window's thread measures the longest wait between its
// ticks, then one Compare cancelled after a second, timed from the click on
// Cancel to the report. With --scroll, a report of N lines shown and scrolled
// page by page. With --enter, a big folder: read alone, the start in it (the
// window made and shown), entering it from its parent and leaving it again,
// each until the window has drawn what it shows.
//   gui_bench DIR_A DIR_B
//   gui_bench --stall DIR_A DIR_B
//   gui_bench --scroll N
//   gui_bench --enter FOLDER

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "qt_view/comparison_progress_dialog.h"
#include "qt_view/directory_list_box.h"
#include "qt_view/file_list_box.h"
#include "qt_view/main_window.h"
#include "qt_view/result_list.h"
#include "qt_view/user_dialogs.h"
#include "window/pane.h"

using namespace quorvane::qt_view;

namespace {

class SilentDialogs : public UserDialogs {
  public:
    void message(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void error(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
};

template <typename F>
qint64 BestOf(int runs, F work) {
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 ms = timer.elapsed();
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

// The longest time between two ticks of a timer on the window's thread
// while work runs.
struct Stall {
    qint64 longest = 0;
    qint64 endedAt = 0;  // when the longest stall ended, from the start
};

template <typename F>
Stall LongestStall(F work) {
    QElapsedTimer clock;
    qint64 last = 0;
    Stall stall;
    const auto tickAt = [&](qint64 now) {
        if (now - last > stall.longest) stall = {now - last, now};
        last = now;
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { tickAt(clock.elapsed()); });
    clock.start();
    tick.start(5);
    work();
    tickAt(clock.elapsed());
    return stall;
}

// Runs what waits, and draws the window.
void Settle(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

int EnterFolder(const std::string& given) {
    QElapsedTimer clock;
    quorvane::SystemError error;
    const auto canonical = quorvane::CanonicalPath(given, error);
    if (!canonical) return 2;
    const std::string& folder = *canonical;
    clock.start();
    const auto contents = quorvane::window::ReadPaneContents(folder, error);
    const qint64 read = clock.elapsed();
    if (!contents) return 2;
    const std::string parent = quorvane::ParentDirectory(folder);

    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder));
    clock.restart();
    auto form = std::make_unique<MainWindow>();
    form->show();
    Settle(*form);
    const qint64 started = clock.elapsed();
    QDir::setCurrent(before);

    auto* files = form->findChild<FileListBox*>("FileListBox1");
    files->ApplyFilePath(parent);
    Settle(*form);
    clock.restart();
    files->ApplyFilePath(folder);
    Settle(*form);
    const qint64 entered = clock.elapsed();
    clock.restart();
    files->ApplyFilePath(parent);
    Settle(*form);
    const qint64 left = clock.elapsed();
    std::printf("files %zu\nread_ms %lld\nstart_ms %lld\nenter_ms %lld\nleave_ms %lld\n",
                contents->files.size(), static_cast<long long>(read),
                static_cast<long long>(started), static_cast<long long>(entered),
                static_cast<long long>(left));
    return 0;
}

int ScrollReport(long lineCount) {
    ResultList list;
    list.resize(600, 400);
    list.show();
    QApplication::processEvents();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (long i = 0; lines.size() < static_cast<std::size_t>(lineCount); ++i) {
        lines.push_back("deploy/bin/library_" + std::to_string(i) + ".dll");
        lines.push_back("file a: 10.0." + std::to_string(i) + ".1 (WinBuild.160101.0800)");
        lines.push_back("     b: 10.0." + std::to_string(i) + ".2 (WinBuild.160101.0800)");
        lines.push_back("");
    }
    lines.resize(static_cast<std::size_t>(lineCount));
    QElapsedTimer clock;
    clock.start();
    list.setLines(std::move(lines));
    list.setHorizontalExtent(900);
    list.repaint();
    const qint64 shown = clock.elapsed();
    // Page by page from the top, then jumps across the whole report.
    QScrollBar* bar = list.verticalScrollBar();
    qint64 worst = 0;
    for (int step = 0; step < 400; ++step) {
        clock.restart();
        if (step < 200)
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else
            bar->setValue(
                static_cast<int>((static_cast<long long>(step) * 7919) % (bar->maximum() + 1)));
        list.viewport()->repaint();
        QApplication::processEvents();
        worst = std::max(worst, clock.elapsed());
    }
    std::printf("lines %d\nshow_ms %lld\nworst_scroll_step_ms %lld\n", list.count(),
                static_cast<long long>(shown), static_cast<long long>(worst));
    return list.count() == lineCount ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--scroll" && argc == 3) return ScrollReport(std::strtol(argv[2], nullptr, 10));
    if (mode == "--enter" && argc == 3) {
        SetDialogs(std::make_unique<SilentDialogs>());
        return EnterFolder(argv[2]);
    }
    const bool stall = mode == "--stall";
    if (stall) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: gui_bench [--stall] DIR_A DIR_B | gui_bench --scroll N"
                     " | gui_bench --enter FOLDER\n");
        return 2;
    }
    SetDialogs(std::make_unique<SilentDialogs>());
    MainWindow form;
    form.findChild<FileListBox*>("FileListBox1")->ApplyFilePath(argv[1]);
    form.findChild<FileListBox*>("FileListBox2")->ApplyFilePath(argv[2]);
    form.show();
    QApplication::processEvents();
    if (stall) {
        QElapsedTimer clock;
        clock.start();
        const Stall stall = LongestStall([&] { form.compare(); });
        std::printf(
            "compare_ms %lld\nlongest_stall_ms %lld\nlongest_stall_ended_at_ms %lld\nlines %d\n",
            static_cast<long long>(clock.elapsed()), static_cast<long long>(stall.longest),
            static_cast<long long>(stall.endedAt),
            form.findChild<ResultList*>("ListBox1")->count());

        QElapsedTimer sinceCancel;
        QTimer::singleShot(1000, [&] {
            auto* progress =
                qobject_cast<ComparisonProgressDialog*>(QApplication::activeModalWidget());
            if (!progress) return;  // the comparison ended first
            sinceCancel.start();
            progress->findChild<QPushButton*>("Button1")->click();
        });
        form.compare();
        const qint64 cancel = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
        const QString last = form.findChild<ResultList*>("ListBox1")
                                 ->lineText(form.findChild<ResultList*>("ListBox1")->count() - 1);
        std::printf("cancel_ms %lld\nlast_line %s\n", static_cast<long long>(cancel),
                    qPrintable(last));
        return 0;
    }
    auto* paneA = form.findChild<DirectoryListBox*>("DirectoryListBox1");
    const qint64 refresh = BestOf(5, [&] {
        paneA->rebuild();
        QApplication::processEvents();
    });
    const qint64 compare = BestOf(5, [&] {
        form.compare();
        QApplication::processEvents();
    });
    std::printf("files %zu\nrefresh_ms %lld\ncompare_ms %lld\n",
                form.findChild<FileListBox*>("FileListBox1")->names().size(),
                static_cast<long long>(refresh), static_cast<long long>(compare));
    return 0;
}
