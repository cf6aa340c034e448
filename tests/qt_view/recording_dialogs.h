#pragma once

#include <QStringList>
#include <deque>

#include "qt_view/user_dialogs.h"

namespace quorvane::test {

// Answers every box and file dialog at once and remembers what was shown.
class RecordingDialogs : public qt_view::UserDialogs {
  public:
    struct Shown {
        QStringList messages;
        QStringList errors;
        std::vector<qt_view::FileDialogOptions> fileDialogs;
        std::deque<QString> fileAnswers;  // what the next file dialogs return ("" cancels)
    };

    explicit RecordingDialogs(Shown& shown) : shown_(shown) {}

    void message(QWidget*, const QString& text) override { shown_.messages << text; }
    void error(QWidget*, const QString& text) override { shown_.errors << text; }
    QString saveFileName(QWidget*, const qt_view::FileDialogOptions& options) override {
        return answer(options);
    }
    QString openFileName(QWidget*, const qt_view::FileDialogOptions& options) override {
        return answer(options);
    }

  private:
    QString answer(const qt_view::FileDialogOptions& options) {
        shown_.fileDialogs.push_back(options);
        if (shown_.fileAnswers.empty()) return {};
        QString next = shown_.fileAnswers.front();
        shown_.fileAnswers.pop_front();
        return next;
    }

    Shown& shown_;
};

}  // namespace quorvane::test
