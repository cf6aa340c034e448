/*
 * Runs the program's modal boxes and file dialogs behind one replaceable UserDialogs object.
 * ChooseFile turns the window logic's setup into Qt options, calls the current object and turns
 * the chosen path back into the system's bytes. The current object sits in a single static owner,
 * which Dialogs() reads and SetDialogs() swaps.
 */
#include "qt_view/user_dialogs.h"

#include <QFileDialog>

#include "qt_view/message_box.h"
#include "qt_view/qt_text.h"

namespace quorvane::qt_view {
namespace {

// Returns the owner itself by reference, so that SetDialogs can exchange what it holds; the
// default dialogs are made on the first call.
std::unique_ptr<UserDialogs>& Current() {
    static std::unique_ptr<UserDialogs> dialogs = std::make_unique<UserDialogs>();
    return dialogs;
}

void Box(QWidget* parent, MessageBox::Kind kind, const QString& text) {
    MessageBox box(kind, text, parent);
    box.exec();
}

QString RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);  // an open dialog may name a missing file too
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setNameFilters(QStringList{options.filter} + options.moreFilters);
    // A name given without an extension gets that of the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        // The two lists run in parallel: the filter at index 1 takes the suffix at index 1, so
        // they must be equally long. The first filter is not in moreFilters, so indexOf gives -1
        // and the default suffix comes back.
        const qsizetype more = options.moreFilters.indexOf(chosen);
        dialog.setDefaultSuffix(more < 0 ? options.defaultSuffix : options.moreSuffixes.at(more));
    });
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (!options.startFolder.isEmpty()) dialog.setDirectory(options.startFolder);
    // Cancelling gives an empty string, which ChooseFile turns into nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

void UserDialogs::message(QWidget* parent, const QString& text) {
    Box(parent, MessageBox::Kind::Message, text);
}

void UserDialogs::error(QWidget* parent, const QString& text) {
    Box(parent, MessageBox::Kind::Error, text);
}

QString UserDialogs::saveFileName(QWidget* parent, const FileDialogOptions& options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

QString UserDialogs::openFileName(QWidget* parent, const FileDialogOptions& options) {
    return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

// Fetch this anew for each use: once SetDialogs has replaced the object, it belongs to that caller
// and may be gone.
UserDialogs& Dialogs() { return *Current(); }

std::optional<std::string> ChooseFile(QWidget* parent, const window::FileDialogSetup& dialog) {
    FileDialogOptions options{ToQt(dialog.defaultExtension), ToQt(dialog.filterName),
                              dialog.confirmOverwrite, PathText(dialog.startFolder)};
    // Filter and suffix are appended together, which keeps the lists in step for RunFileDialog.
    for (const window::FileType& type : dialog.moreTypes) {
        options.moreFilters << ToQt(type.filterName);
        options.moreSuffixes << ToQt(type.extension);
    }
    const QString path = dialog.save ? Dialogs().saveFileName(parent, options)
                                     : Dialogs().openFileName(parent, options);
    if (path.isEmpty()) return std::nullopt;
    return PathBytes(path);
}

std::unique_ptr<UserDialogs> SetDialogs(std::unique_ptr<UserDialogs> dialogs) {
    // After the swap the parameter holds the previous dialogs, so the caller can put them back
    // later. The new ones must not be null, because Dialogs() dereferences them.
    std::swap(Current(), dialogs);
    return dialogs;
}

}  // namespace quorvane::qt_view
