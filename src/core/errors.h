#pragma once

#include <stdexcept>
#include <string>

namespace quorvane {

// Every error carries the message the user is shown. Besides, it may name the
// file it is about, where the message does not, and give the system's reason;
// the window shows the message alone, the command-line tool all three. Only
// the window's handler guard and the command-line tool's main catch them.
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

// A line asked of a list at or past its end.
class ListIndexError : public QuorvaneError {
  public:
    explicit ListIndexError(std::size_t index)
        : QuorvaneError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")"),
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

// A directory that cannot be entered, listed, or searched for a name.
class DirectoryError : public QuorvaneError {
  public:
    explicit DirectoryError(const std::string& path, std::string reason = {})
        : QuorvaneError("ディレクトリ " + path + " は開けません", {}, std::move(reason)) {}
};

// A comparison stopped at the user's request; what it found before stays.
class ComparisonStopped : public QuorvaneError {
  public:
    ComparisonStopped() : QuorvaneError("比較を中止しました") {}
};

}  // namespace quorvane
