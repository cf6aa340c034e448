#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "win32_view/controls.h"
#include "win32_view/help_text.h"
#include "win32_view/native_window.h"
#include "window/help_topics.h"

namespace quorvane::win32_view {

// Where a help file given by its bare name is looked for, in this order: the
// current directory, then beside the program.
std::vector<std::string> HelpSearchPlaces();

// The help topics window, built from its layout (window::HelpWindowLayout):
// the help document with its headings, paragraphs and lists beside three
// pages, its contents, an index of its headings (keywords) and a search over
// its sections (window::HelpTopics). Choosing a line shows its topic.
class HelpWindow final : public NativeWindow {
  public:
    HelpWindow();

    // Opens the help file: a full path, or a bare name looked for in the help
    // search places; the window then takes the document's title.
    void openFile(const std::string& helpFile);
    // Shows the window and brings it to the front.
    void show();

    const std::string& openedFile() const { return topics_.openedFile(); }
    const window::HelpDocument* document() const { return topics_.document(); }
    HWND control(window::HelpWindowControl control) const {
        return controls_.get(window::IndexOf(control));
    }
    // Shows the topic of a heading's anchor; false when there is none.
    bool showTopic(const std::string& anchor);
    // Fills the search page's results for words, as typing them does.
    void search(const std::string& words);

  private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void fit();
    void showPage(int page);
    void chooseLine(HWND list);

    Controls controls_;
    HelpText text_;
    window::HelpTopics topics_;
};

}  // namespace quorvane::win32_view
