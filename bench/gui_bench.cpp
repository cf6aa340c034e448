// Times the window's own work on big folders: reading a pane again (the
// refresh of one pane) and the Compare command, offscreen.
//   QT_QPA_PLATFORM=offscreen gui_bench DIR_A DIR_B

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "ui/directory_list_box.h"
#include "ui/file_list_box.h"
#include "ui/main_window.h"
#include "ui/user_dialogs.h"

using namespace quorvane::ui;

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_bench DIR_A DIR_B\n");
        return 2;
    }
    SetDialogs(std::make_unique<SilentDialogs>());
    MainWindow form;
    form.findChild<FileListBox*>("FileListBox1")->ApplyFilePath(argv[1]);
    form.findChild<FileListBox*>("FileListBox2")->ApplyFilePath(argv[2]);
    form.show();
    QApplication::processEvents();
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
