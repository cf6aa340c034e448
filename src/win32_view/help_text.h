#pragma once

// clang-format off
#include <windows.h>
#include <richedit.h>  // after windows.h, which it needs
// clang-format on

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/help_blocks.h"

namespace quorvane::win32_view {

// The help document in a rich edit control, drawn as the Qt window draws its
// HTML: headings larger and bold, each block a paragraph of its own, list
// items with bullets, code in the monospaced face, links that lead to their
// heading.
class HelpText {
  public:
    // Takes the control made for the layout's document.
    void attach(HWND richEdit);
    HWND handle() const { return control_; }

    // Shows the blocks from the top, in the window font at dpi.
    void show(const std::vector<window::HelpBlock>& blocks, UINT dpi);
    // Shows a plain text in place of a document.
    void showText(const std::string& text);
    // Brings a heading to the top; false when the document has none of that
    // anchor.
    bool scrollTo(const std::string& anchor);
    // Where the paragraph of a heading begins, in characters.
    std::optional<long> positionOf(const std::string& anchor) const;

    // The parent passes on every WM_NOTIFY; true when it was a click on a
    // link of the document, which this followed.
    bool notify(const NMHDR& header);

  private:
    HWND control_ = nullptr;
    // Each heading's anchor and where its paragraph begins.
    std::vector<std::pair<std::string, long>> headings_;
    // Each link's place and where it leads.
    std::vector<std::pair<CHARRANGE, std::string>> links_;
};

}  // namespace quorvane::win32_view
