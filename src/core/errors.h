#pragma once

#include <stdexcept>
#include <string>

namespace quorvane {

// Every error carries the message the user is shown. Only the window's handler
// guard and the command-line tool's main catch them.
class QuorvaneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A last-write time that cannot be turned into a date.
class ConversionError : public QuorvaneError {
  public:
    ConversionError() : QuorvaneError("日付に変換できない値が渡されました") {}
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
    explicit FileOpenError(const std::string& path)
        : QuorvaneError("ファイル " + path + " は開けません") {}
};

// A directory that cannot be entered or listed.
class DirectoryError : public QuorvaneError {
  public:
    explicit DirectoryError(const std::string& path)
        : QuorvaneError("ディレクトリ " + path + " は開けません") {}
};

}  // namespace quorvane
