#include "ui/background_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>

#include "core/errors.h"
#include "ui/comparison_progress_dialog.h"

namespace quorvane::ui {
namespace {

// How often the window's thread looks at the work and the counters.
constexpr int kLookEveryMs = 20;

}  // namespace

BackgroundEnding RunInBackground(QWidget* parent, const ComparisonCounters& counters,
                                 const std::function<void()>& requestStop,
                                 const std::function<void()>& work,
                                 std::chrono::milliseconds delay) {
    BackgroundEnding ending;
    std::atomic<bool> ended{false};
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (const ComparisonStopped&) {
            ending.stopped = true;
        } catch (...) {
            ending.error = std::current_exception();
        }
        ended = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    QElapsedTimer clock;
    clock.start();
    ComparisonProgressDialog* dialog = nullptr;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (ended || (!dialog && clock.elapsed() >= delay.count())) loop.quit();
        if (dialog) dialog->showCounters();
    });
    look.start(kLookEveryMs);
    // Until the dialog shows, input is left waiting; paint and timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!ended) {
        ComparisonProgressDialog shown(counters, parent);
        // The dialog takes input: the arrow, not the wait cursor, over it.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        QObject::connect(&shown, &ComparisonProgressDialog::stopRequested,
                         [&requestStop] { requestStop(); });
        dialog = &shown;
        shown.show();
        loop.exec();
        dialog = nullptr;
        QApplication::restoreOverrideCursor();
    }
    look.stop();
    worker.join();
    return ending;
}

}  // namespace quorvane::ui
