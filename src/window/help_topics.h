#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/help_document.h"

namespace quorvane::window {

// The three pages of the help window, in the order of their tabs.
enum class HelpPage { Contents, Keywords, Search };

// A line of a page and the heading it leads to.
struct HelpLine {
    std::string title;
    std::string anchor;
    bool operator==(const HelpLine&) const = default;
};

// What the help window shows of a help file, whichever view draws it
// (HelpWindowLayout): its title, the lines of its three pages with the
// headings they lead to, the search, and the text shown in place of the
// document when the file cannot be found or read.
class HelpTopics {
  public:
    // Opens a help file: a path, or a bare name (no separator in it) looked
    // for in places, in their order, and opened as given when none holds it.
    // The search page is emptied.
    void open(const std::string& helpFile, const std::vector<std::string>& places);

    // The file opened last, as it was looked for.
    const std::string& openedFile() const { return openedFile_; }
    // Nothing when it could not be read.
    const HelpDocument* document() const { return document_ ? &*document_ : nullptr; }
    // The window's caption: the document's own title, else the layout's.
    std::string title() const;
    // What the window shows in place of a document it could not read; empty
    // when it read one.
    const std::string& missingText() const { return missingText_; }

    const std::vector<HelpLine>& lines(HelpPage page) const;
    // The heading behind a line of a page; nothing when there is no such line.
    std::optional<std::string> anchorOf(HelpPage page, std::size_t line) const;
    // Fills the search page with the sections whose text holds the words.
    void search(std::string_view words);

  private:
    std::string openedFile_;
    std::optional<HelpDocument> document_;
    std::string missingText_;
    std::vector<HelpLine> contents_;
    std::vector<HelpLine> keywords_;
    std::vector<HelpLine> results_;
};

}  // namespace quorvane::window
