#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_difference.h"

namespace quorvane::window {

// What saving the report as CSV says where no comparison ran to its end.
inline constexpr std::string_view kNoTableMessage =
    "最後まで済んだ比較の結果だけが CSV に保存できます";

// The text of the standard error box: the message, with "." appended when it
// is not empty and its last byte sorts after "." (a letter, a digit or any
// multi-byte character, but not ".", "!", ")" or a blank).
std::string StandardErrorText(std::string_view message);

// What Ctrl+C in a message box puts on the clipboard, framed as Windows
// frames a message box's text: caption, text and button between dashed lines,
// every line ended by CR LF.
std::string MessageBoxClipboardText(std::string_view caption, std::string_view text);

// What the window says after a report in which some files could not be read
// (they show the size -1 and no versions): a line a file, with the system's
// reason, the first ten of them, then how many more.
std::string UnreadableFilesText(const std::vector<UnreadableFile>& files);

}  // namespace quorvane::window
