#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "window/file_dialogs.h"

class QWidget;

namespace quorvane::qt_view {

struct FileDialogOptions {
    QString defaultSuffix;  // added to a name given without an extension
    QString filter;         // "Description (*.ext)"
    bool confirmOverwrite = false;
    QString startFolder;  // where the dialog opens; empty: Qt's choice
    // Further types after the first, and the suffix each adds while chosen.
    QStringList moreFilters = {};
    QStringList moreSuffixes = {};
};

// Every box and file dialog the windows show goes through here, so that the
// tests can answer them without a modal loop.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A plain message: caption "quorvane", no icon, one OK button.
    virtual void message(QWidget* parent, const QString& text);
    // The standard error box: caption "quorvane", the error icon, one OK button.
    virtual void error(QWidget* parent, const QString& text);
    // The chosen path, or empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileDialogOptions& options);
    virtual QString openFileName(QWidget* parent, const FileDialogOptions& options);
};

UserDialogs& Dialogs();
// The save or open dialog the window logic asks for, through Dialogs(): the
// chosen path, or nothing when cancelled.
std::optional<std::string> ChooseFile(QWidget* parent, const window::FileDialogSetup& dialog);
// Replaces the dialogs (for tests); gives back the ones replaced.
std::unique_ptr<UserDialogs> SetDialogs(std::unique_ptr<UserDialogs> dialogs);

}  // namespace quorvane::qt_view
