/*
 * Splits a text into lines without storing them apart: the constructor counts the lines and notes
 * some of their starts, and later lookups find the ends again in the text. endOfLine and nextStart
 * hold the line-end rules, which the count, operator[] and Cursor share, so they agree on where a
 * line begins.
 */
#include "datafile/entry_lines.h"

#include <cstring>

namespace quorvane {

EntryLines::EntryLines(std::string text, std::string source)
    : text_(std::move(text)), source_(std::move(source)) {
    for (std::size_t position = 0; position < text_.size(); position = nextStart(position)) {
        if (count_ % kStep == 0) starts_.push_back(position);
        ++count_;
    }
    starts_.shrink_to_fit();
}

EntryLines EntryLines::FromLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return EntryLines(std::move(text));
}

void EntryLines::keepAsWritten(EntryLines lines) {
    // With differing counts an index would pair unrelated lines, so such lines are dropped without
    // notice.
    if (lines.count_ == count_) asWritten_ = std::make_shared<const EntryLines>(std::move(lines));
}

std::size_t EntryLines::endOfLine(std::size_t start) const {
    const char* begin = text_.data() + start;
    const std::size_t rest = text_.size() - start;
    const void* lf = std::memchr(begin, '\n', rest);
    const std::size_t untilLf =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : rest;
    // Only the part before the LF is searched, so the nearer of the two ends is found.
    const void* cr = std::memchr(begin, '\r', untilLf);
    return start + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : untilLf);
}

std::size_t EntryLines::nextStart(std::size_t start) const {
    const std::size_t end = endOfLine(start);
    if (end >= text_.size()) return text_.size();
    // In "a\r\nb" the end is 1 and the next start 3; a start of 2 would add an empty line.
    if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') return end + 2;
    return end + 1;
}

std::string_view EntryLines::operator[](std::size_t index) const {
    std::size_t position = starts_[index / kStep];
    for (std::size_t i = index % kStep; i > 0; --i) position = nextStart(position);
    return std::string_view(text_).substr(position, endOfLine(position) - position);
}

std::vector<std::string> EntryLines::toVector() const {
    std::vector<std::string> lines;
    lines.reserve(count_);
    Cursor cursor(*this);
    std::string_view line;
    while (cursor.next(line)) lines.emplace_back(line);
    return lines;
}

bool EntryLines::Cursor::next(std::string_view& line) {
    if (index_ >= lines_.count_) return false;
    const std::size_t end = lines_.endOfLine(position_);
    // The view points into the text and must not outlive the EntryLines.
    line = std::string_view(lines_.text_).substr(position_, end - position_);
    position_ = lines_.nextStart(position_);
    ++index_;
    return true;
}

}  // namespace quorvane
