/*
 * Stands in for the user dialogs in tests: message and error texts are appended to a record owned
 * by the caller, and both file dialogs take their reply from that same record.
 */
#pragma once

#include <QStringList>

#include "file_dialog_answers.h"
#include "qt_view/user_dialogs.h"

namespace quorvane::test {

// Answers every box and file dialog at once and remembers what was shown.
class RecordingDialogs : public qt_view::UserDialogs {
  public:
    struct Shown : FileDialogAnswers<qt_view::FileDialogOptions, QString> {
        QStringList messages;
        QStringList errors;
    };

    // Keeps a reference, not a copy, so the record must outlive this object; the test can go on
    // reading it after handing the dialogs over.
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
        // With no answer available the caller gets a null QString, which is also what QFileDialog
        // returns on cancel.
        return shown_.answerFileDialog(options).value_or(QString());
    }

    Shown& shown_;
};

}  // namespace quorvane::test
