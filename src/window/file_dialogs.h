#pragma once

#include <string>
#include <vector>

namespace quorvane::window {

// The kinds of file the program asks for; each kind opens its dialogs in the
// folder where one of its files was chosen last (at first, the folder the
// program started in).
enum class FileDialogKind { Report, DataFile };

// A further type of file that a dialog offers beside its first.
struct FileType {
    std::string filterName;     // "CSV (ｶﾝﾏ区切り) (*.csv)"
    std::string filterPattern;  // "*.csv"
    std::string extension;      // added to a name given without one while it is chosen
};

// What a save or open dialog shows.
struct FileDialogSetup {
    FileDialogKind kind;
    bool save;                     // a save dialog, else an open dialog
    std::string defaultExtension;  // added to a name given without one: "TXT"
    std::string filterName;        // "ﾃｷｽﾄ文書 (*.txt)"
    std::string filterPattern;     // "*.txt"
    bool confirmOverwrite;         // asks before an existing file is replaced
    std::string startFolder;
    std::vector<FileType> moreTypes = {};  // after the first, in the list of types
};

}  // namespace quorvane::window
