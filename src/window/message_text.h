#pragma once

#include <string>
#include <string_view>

namespace quorvane::window {

// The text of the standard error box: the message, with "." appended when it
// is not empty and its last byte sorts after "." (a letter, a digit or any
// multi-byte character, but not ".", "!", ")" or a blank).
std::string StandardErrorText(std::string_view message);

// What Ctrl+C in a message box puts on the clipboard, framed as Windows
// frames a message box's text: caption, text and button between dashed lines,
// every line ended by CR LF.
std::string MessageBoxClipboardText(std::string_view caption, std::string_view text);

}  // namespace quorvane::window
