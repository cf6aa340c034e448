#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/help_blocks.h"

namespace quorvane::window {

// One topic of the help document: a second-level heading and everything up
// to the next one.
struct HelpSection {
    std::string anchor;  // the heading's id, to scroll the document to
    std::string title;   // the heading's text
    std::string text;    // the section without markup, for the search
};

// A line of the keyword index: a second- or third-level heading.
struct HelpKeyword {
    std::string title;
    std::string anchor;
};

// The help document (an HTML file, UTF-8) as the help window offers it: its
// title, its contents (one line a section), an index of its headings and a
// search over the sections' text. Built from the document's text alone, so
// that every view shows the same topics.
class HelpDocument {
  public:
    static HelpDocument Parse(std::string html);
    // Nothing when the file cannot be read.
    static std::optional<HelpDocument> Load(const std::string& path);

    const std::string& html() const { return html_; }
    // The body's headings, paragraphs and list items, as a view draws them.
    const std::vector<HelpBlock>& blocks() const { return blocks_; }
    // The document's <title>; empty when it has none.
    const std::string& title() const { return title_; }
    const std::vector<HelpSection>& sections() const { return sections_; }
    // Every heading of the second and third level, in the order of their
    // texts' bytes.
    const std::vector<HelpKeyword>& keywords() const { return keywords_; }
    // The sections whose text holds the words (blanks around them do not
    // count; ASCII letters match in either case), in document order; none for
    // empty words.
    std::vector<const HelpSection*> search(std::string_view words) const;

  private:
    std::string html_;
    std::string title_;
    std::vector<HelpSection> sections_;
    std::vector<HelpKeyword> keywords_;
    std::vector<HelpBlock> blocks_;
};

}  // namespace quorvane::window
