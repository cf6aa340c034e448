/*
 * Keeps the names of pane A with a parallel vector of marks and one selected index, and lets
 * commands work on them. listFiles fills this state, setChecked and select follow the user, and
 * run dispatches a command. Commands that alter marks end in listChanged, while the count, the
 * file information and the save report through messages instead. An exception thrown while a
 * command runs becomes an error text in the dialog's view.
 */
#include "window/directory_record_logic.h"

#include <exception>

#include "core/data_file_writer.h"
#include "report/file_info_message.h"
#include "report/saved_report.h"
#include "window/main_window_logic.h"
#include "window/message_text.h"

namespace quorvane::window {

DirectoryRecordLogic::DirectoryRecordLogic(MainWindowLogic& mainWindow, RecordDialogView& view)
    : mainWindow_(mainWindow), view_(view) {}

void DirectoryRecordLogic::listFiles() {
    names_ = mainWindow_.pane(Side::A).fileNames();
    // Marks and names must keep the same length, because save and the range commands use one index
    // for both vectors.
    checked_.assign(names_.size(), 1);
    selected_ = -1;
    view_.listChanged();
}

std::string DirectoryRecordLogic::fileCountText() const {
    return std::to_string(names_.size()) + " files";
}

void DirectoryRecordLogic::setChecked(std::size_t index, bool on) {
    if (index < checked_.size()) checked_[index] = on ? 1 : 0;
}

void DirectoryRecordLogic::select(int index) {
    // An index outside the list, such as 3 for three names, clears the selection, so a selected_
    // of 0 or more can index names_ without a further check.
    selected_ = index >= 0 && static_cast<std::size_t>(index) < names_.size() ? index : -1;
}

void DirectoryRecordLogic::run(RecordCommand command) {
    // With no selection, -1 turns into a huge number here, so the cases below test selected_
    // itself before they use this value.
    const auto selected = static_cast<std::size_t>(selected_);
    try {
        switch (command) {
            case RecordCommand::CheckAll:
                checked_.assign(names_.size(), 1);
                break;
            case RecordCommand::InvertChecks:
                for (char& mark : checked_) mark = mark ? 0 : 1;
                break;
            case RecordCommand::UncheckAll:
                checked_.assign(names_.size(), 0);
                break;
            case RecordCommand::CheckUpToSelected:
                if (selected_ >= 0)
                    for (std::size_t i = 0; i <= selected; ++i) checked_[i] = 1;
                break;
            case RecordCommand::CheckFromSelected:
                if (selected_ >= 0)
                    for (std::size_t i = selected; i < checked_.size(); ++i) checked_[i] = 1;
                break;
            case RecordCommand::Count:
                // This and the next two commands leave the marks alone, so they return past
                // listChanged. They still run inside the try block, and what they throw is shown
                // as an error.
                return countChecked();
            case RecordCommand::Information:
                return showFileInformation();
            case RecordCommand::Save:
                return save();
            case RecordCommand::None:
                return;
        }
        view_.listChanged();
    } catch (const std::exception& error) {
        view_.showError(StandardErrorText(error.what()));
    }
}

void DirectoryRecordLogic::countChecked() {
    std::size_t count = 0;
    for (const char mark : checked_) count += mark ? 1 : 0;
    view_.showMessage(std::to_string(count) + " 個選択");
}

void DirectoryRecordLogic::showFileInformation() {
    if (selected_ < 0) {
        view_.showMessage("ﾌｧｲﾙを選択してください");
        return;
    }
    view_.showMessage(FileInfoMessage(
        mainWindow_.pane(Side::A).directory(), names_[static_cast<std::size_t>(selected_)],
        mainWindow_.regionalSettings(), VersionLookup::FirstTranslationOnly));
}

void DirectoryRecordLogic::save() {
    std::vector<DataFileItem> items;
    bool anyChecked = false;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Unchecked names are passed on too, each with its mark, so items has an entry for every
        // listed name.
        items.push_back({names_[i], checked_[i] != 0});
        anyChecked = anyChecked || checked_[i] != 0;
    }
    // Tested before the dialog opens, so that the user isn't asked for a path when there is
    // nothing to record.
    if (!anyChecked) {
        view_.showMessage("ﾁｪｯｸされたﾌｧｲﾙがありません");
        return;
    }
    const auto path = view_.chooseFile(mainWindow_.fileDialog(FileDialogKind::DataFile, true));
    if (!path) return;
    // Done before the write, so the folder is remembered even when saving fails.
    mainWindow_.rememberFolder(FileDialogKind::DataFile, *path);
    // Every fact is gathered before the file is written.
    DataFileRecorder recorder(mainWindow_.regionalSettings());
    const std::vector<std::string> lines =
        GatherDataFileLines(recorder, mainWindow_.pane(Side::A).directory(), items);
    // A true result means the file could not be saved.
    if (SaveDataFile(*path, lines)) {
        view_.showMessage(kCannotSaveMessage);
        return;
    }
    // Saved, but a file recorded with the size -1 must not pass unnoticed.
    if (!recorder.unreadableFiles().empty())
        view_.showError(StandardErrorText(UnreadableFilesText(recorder.unreadableFiles())));
}

}  // namespace quorvane::window
