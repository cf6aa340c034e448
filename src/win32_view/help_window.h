#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32_view/fonts.h"
#include "win32_view/native_window.h"
#include "window/help_document.h"

namespace quorvane::win32_view {

// Where a help file given by its bare name is looked for, in this order: the
// current directory, then beside the program.
std::vector<std::string> HelpSearchPlaces();

// The help topics window: the help document as text beside three pages, its
// contents, an index of its headings (keywords) and a search over its
// sections. Choosing a line shows its topic.
class HelpWindow final : public NativeWindow {
  public:
    HelpWindow();

    // Opens the help file: a full path, or a bare name looked for in the help
    // search places; the window then takes the document's title.
    void openFile(const std::string& helpFile);
    // Shows the window and brings it to the front.
    void show();

    const std::string& openedFile() const { return openedFile_; }
    const window::HelpDocument* document() const { return document_ ? &*document_ : nullptr; }
    HWND control(const wchar_t* component) const;
    // Shows the topic of a heading's anchor; false when there is none.
    bool showTopic(const std::string& anchor);
    // Fills the search page's results for words, as typing them does.
    void search(const std::string& words);

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void layOut();
    void showPage(int page);
    void chooseLine(HWND list);

    HWND tabs_ = nullptr;
    HWND contents_ = nullptr;
    HWND keywords_ = nullptr;
    HWND query_ = nullptr;
    HWND results_ = nullptr;
    HWND text_ = nullptr;
    Font font_;

    std::string openedFile_;
    std::optional<window::HelpDocument> document_;
    // The document as the text shows it, and where each heading's line
    // begins in it (UTF-16 units), by anchor.
    std::wstring shownText_;
    std::vector<std::pair<std::string, std::size_t>> headingAt_;
    // The anchor behind each line of the three lists.
    std::vector<std::string> contentsAnchors_;
    std::vector<std::string> keywordAnchors_;
    std::vector<std::string> resultAnchors_;
};

}  // namespace quorvane::win32_view
