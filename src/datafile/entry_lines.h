#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The entry lines of a data file: one text, split where its lines end (CR LF,
// a lone CR or a lone LF; LF then CR is two ends). A last line without its end
// still counts; an end at the very end of the text adds no empty line. Only
// the text and the start of every 64th line are kept, so that memory follows
// the text, however many (empty) lines it holds.
class EntryLines {
  public:
    EntryLines() = default;
    // source names the file the text was read from, for messages.
    explicit EntryLines(std::string text, std::string source = {});
    // The lines given, each ended by a LF; none may hold a line end itself.
    static EntryLines FromLines(const std::vector<std::string>& lines);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Line index (below size()), found from the nearest kept start.
    std::string_view operator[](std::size_t index) const;
    std::vector<std::string> toVector() const;
    // The file the lines were read from; empty when they were made otherwise.
    const std::string& source() const { return source_; }

    // Where the text was converted from the bytes it was written in (a data
    // file that is not UTF-8, read as code page 932): the same lines as they
    // were written, line for line; null otherwise.
    const EntryLines* asWritten() const { return asWritten_.get(); }
    // Keeps lines as these lines' written form, where they are as many.
    void keepAsWritten(EntryLines lines);

    // Reads the lines in order, one after another, each in constant time.
    class Cursor {
      public:
        explicit Cursor(const EntryLines& lines) : lines_(lines) {}
        const EntryLines& lines() const { return lines_; }
        std::size_t index() const { return index_; }
        // The next line; false after the last.
        bool next(std::string_view& line);

      private:
        const EntryLines& lines_;
        std::size_t index_ = 0;
        std::size_t position_ = 0;
    };

  private:
    static constexpr std::size_t kStep = 64;
    std::size_t endOfLine(std::size_t start) const;
    std::size_t nextStart(std::size_t start) const;

    std::string text_;
    std::string source_;
    std::size_t count_ = 0;
    std::vector<std::size_t> starts_;  // of lines 0, 64, 128 ...
    std::shared_ptr<const EntryLines> asWritten_;
};

}  // namespace quorvane
