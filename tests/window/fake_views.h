#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "window/main_window_logic.h"
#include "window/view.h"

namespace quorvane::test {

// Answers every box and file dialog at once and remembers what was shown.
struct ShownDialogs {
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<window::FileDialogSetup> fileDialogs;
    std::deque<std::string> fileAnswers;  // what the next file dialogs return ("" cancels)

    std::optional<std::string> answer(const window::FileDialogSetup& dialog) {
        fileDialogs.push_back(dialog);
        if (fileAnswers.empty()) return std::nullopt;
        std::string next = std::move(fileAnswers.front());
        fileAnswers.pop_front();
        if (next.empty()) return std::nullopt;
        return next;
    }
};

// A main window's view without a toolkit: it records what the logic told it,
// measures six pixels a byte, and runs posted work and timers only when the
// test says so, so that every step is seen.
class FakeMainView : public window::MainView {
  public:
    ShownDialogs shown;
    std::vector<std::string> events;  // what the logic told, in order
    std::vector<std::string> clipboard;
    std::function<void()> onComparisonStarted;
    window::MainWindowLogic* logic = nullptr;
    // Whether each command's menu item and button shows enabled, as the
    // logic last told (by Command); all of them at first, as a new menu.
    std::vector<bool> shownEnabled = std::vector<bool>(kCommands, true);
    static constexpr std::size_t kCommands = static_cast<std::size_t>(window::Command::None) + 1;

    void showMessage(const std::string& text) override { shown.messages.push_back(text); }
    void showError(const std::string& text) override { shown.errors.push_back(text); }
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override {
        return shown.answer(dialog);
    }
    void reportChanged() override { events.push_back("report"); }
    void paneChanged(Side side) override { events.push_back(side == Side::A ? "paneA" : "paneB"); }
    void modeChanged() override { events.push_back("mode"); }
    void commandsChanged() override {
        events.push_back("commands");
        for (std::size_t i = 0; i < kCommands; ++i)
            shownEnabled[i] = logic->enabled(static_cast<window::Command>(i));
    }
    void comparisonStarted() override {
        events.push_back("started");
        if (onComparisonStarted) onComparisonStarted();
    }
    void comparisonEnded() override { events.push_back("ended"); }
    void showProgress() override { events.push_back("showProgress"); }
    void progressChanged() override { events.push_back("progress"); }
    void closeProgress() override { events.push_back("closeProgress"); }
    // Runs the reading of a folder here, after what the test wants done while
    // it is under way.
    void waitFor(const std::function<void()>& work) override {
        ++waits;
        if (duringWait) duringWait();
        work();
    }
    int waits = 0;
    std::function<void()> duringWait;
    int textWidth(std::string_view line) const override {
        return static_cast<int>(line.size()) * 6;
    }
    void post(std::function<void()> work) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        posted_.push_back(std::move(work));
        arrived_.notify_all();
    }
    void runAfter(std::chrono::milliseconds delay, std::function<void()> work) override {
        timers_.push_back({delay, std::move(work)});
    }
    void putOnClipboard(const std::string& text) override { clipboard.push_back(text); }
    void showRecordDialog() override { events.push_back("recordDialog"); }
    void showAboutBox() override { events.push_back("aboutBox"); }
    void showHelp(const std::string& helpFile) override { events.push_back("help " + helpFile); }
    void openWebAddress(const std::string& address) override { events.push_back("web " + address); }
    void closeWindow() override {
        events.push_back("closeWindow");
        if (!logic || logic->closeRequested()) events.push_back("closed");
    }

    // Runs the work posted to the view's thread until the comparison under way
    // has ended.
    void waitForComparison() {
        while (logic->comparing()) {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> hold(mutex_);
                arrived_.wait(hold, [this] { return !posted_.empty(); });
                work = std::move(posted_.front());
                posted_.pop_front();
            }
            work();
        }
    }
    // Fires the timers set so far, the first first; the delays they were set with.
    std::vector<std::chrono::milliseconds> fireTimers() {
        std::vector<std::chrono::milliseconds> delays;
        auto due = std::move(timers_);
        timers_.clear();
        for (auto& [delay, work] : due) {
            delays.push_back(delay);
            work();
        }
        return delays;
    }
    std::size_t count(const std::string& event) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timers_;
};

class FakeRecordView : public window::RecordDialogView {
  public:
    ShownDialogs shown;
    int listChanges = 0;

    void showMessage(const std::string& text) override { shown.messages.push_back(text); }
    void showError(const std::string& text) override { shown.errors.push_back(text); }
    std::optional<std::string> chooseFile(const window::FileDialogSetup& dialog) override {
        return shown.answer(dialog);
    }
    void listChanged() override { ++listChanges; }
};

}  // namespace quorvane::test
