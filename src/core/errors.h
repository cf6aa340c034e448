#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// Every error carries the message the user is shown. Besides, it may name the
// file it is about, where the message does not, and give the system's reason;
// the window shows the message alone, the command-line tool all three.
//
// They reach the user where a command began: in the window's handler guards
// (each command of the main window and of the save dialog, and the Win32
// program's start) and in the command-line tool's main; `info` tells each
// file's error where it stands and goes on with the next file. The other
// catches end no error: the comparison keeps a file's error with that file
// until the file's turn in the report's order (pair_examination,
// ordered_pipeline, comparison); the window's comparison hands its error from
// its worker thread to the window's, ends the report with the line of a stop,
// and lets the panes read their folders again after a DirectoryError; a pane
// that could not be entered shows what it shows now and throws on. A shortage
// of memory or of threads where a faster way needs more (the kernel's
// batches, more threads) is caught to go on the plain way.
class QuorvaneError : public std::runtime_error {
  public:
    explicit QuorvaneError(const std::string& message, std::string subject = {},
                           std::string reason = {})
        : std::runtime_error(message), subject_(std::move(subject)), reason_(std::move(reason)) {}

    const std::string& subject() const { return subject_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string subject_;
    std::string reason_;
};

// A last-write time that cannot be turned into a date; path is the file's.
class ConversionError : public QuorvaneError {
  public:
    explicit ConversionError(std::string path = {})
        : QuorvaneError("日付に変換できない値が渡されました", std::move(path)) {}
};

// A line asked of a list at or past its end; subject and reason may say which
// list it was and why it is short.
class ListIndexError : public QuorvaneError {
  public:
    explicit ListIndexError(std::size_t index, std::string subject = {}, std::string reason = {})
        : QuorvaneError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")",
                        std::move(subject), std::move(reason)),
          index_(index) {}
    std::size_t index() const { return index_; }

  private:
    std::size_t index_;
};

// A file that cannot be opened for reading.
class FileOpenError : public QuorvaneError {
  public:
    explicit FileOpenError(const std::string& path, std::string reason = {})
        : QuorvaneError("ファイル " + path + " は開けません", {}, std::move(reason)) {}
};

// A file that was opened but whose contents could not be read as one state:
// an error of the system, or the file shrank, grew or was written while it
// was read. reason says which.
class FileReadError : public QuorvaneError {
  public:
    explicit FileReadError(const std::string& path, std::string reason = {})
        : QuorvaneError("ファイル " + path + " は読めません", {}, std::move(reason)) {}
};

// A record of a data file that is not as the file's layout has it (a hash
// that is no hash, a record cut short); record counts from 1, subject is the
// data file.
class DataFileRecordError : public QuorvaneError {
  public:
    DataFileRecordError(std::string path, std::size_t record, std::string reason)
        : QuorvaneError("ﾃﾞｰﾀﾌｧｲﾙの " + std::to_string(record) + " 番目の記録が正しくありません",
                        std::move(path), std::move(reason)) {}
};

// A directory that cannot be entered, listed, or searched for a name.
class DirectoryError : public QuorvaneError {
  public:
    explicit DirectoryError(const std::string& path, std::string reason = {})
        : QuorvaneError("ディレクトリ " + path + " は開けません", {}, std::move(reason)) {}
};

// The directory of a side of a comparison, which cannot be opened: nothing
// was compared.
class UnopenedSideError : public DirectoryError {
  public:
    using DirectoryError::DirectoryError;
};

// An environment variable set to a value it does not take. The message says
// it all, as the window shows the message alone.
class SettingError : public QuorvaneError {
  public:
    SettingError(const std::string& variable, const std::string& value, std::string_view takes)
        : QuorvaneError("環境変数 " + variable + " の値 \"" + value + "\" は使えません (" +
                        std::string(takes) + ")") {}
};

// The system ran short of descriptors or memory while it dealt with a file:
// never a fact about that file, so the run stops; path is the file's.
class ResourceError : public QuorvaneError {
  public:
    ResourceError(std::string path, std::string reason)
        : QuorvaneError("システムの資源が足りません", std::move(path), std::move(reason)) {}
};

// A pattern of a filter that is written wrong, so that it could match
// nothing as the user meant it (a "[" never closed); reason says where.
class PatternError : public QuorvaneError {
  public:
    PatternError(const std::string& pattern, std::string reason)
        : QuorvaneError("パターン " + pattern + " は使えません", {}, std::move(reason)) {}
};

// A comparison stopped at the user's request; what it found before stays.
class ComparisonStopped : public QuorvaneError {
  public:
    ComparisonStopped() : QuorvaneError("比較を中止しました") {}
};

}  // namespace quorvane
