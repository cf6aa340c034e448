/*
 * Builds the texts for the error box, for a message box copied to the clipboard and for the list
 * of files that could not be read. The functions share no state, and each returns a new string.
 */
#include "window/message_text.h"

#include "core/errors.h"
#include "report/text_report.h"

namespace quorvane::window {
namespace {

constexpr std::string_view kRule = "---------------------------\r\n";
constexpr std::size_t kFilesNamed = 10;

}  // namespace

std::string StandardErrorText(std::string_view message) {
    std::string text(message);
    // Compared as unsigned: where char is signed, the last byte of a multi-byte character would be
    // negative and get no full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

std::string MessageBoxClipboardText(std::string_view caption, std::string_view text) {
    std::string copied;
    copied += kRule;
    copied += caption;
    copied += "\r\n";
    copied += kRule;
    for (const char c : text) {
        // A lone LF becomes CR LF, while an existing CR LF is not doubled.
        if (c == '\n' && (copied.empty() || copied.back() != '\r')) copied += '\r';
        copied += c;
    }
    copied += "\r\n";
    copied += kRule;
    copied += "OK   \r\n";
    copied += kRule;
    return copied;
}

std::string UnreadableFilesText(const std::vector<UnreadableFile>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size() && i < kFilesNamed; ++i) {
        if (!text.empty()) text += '\n';
        // A name in a message can forge no line, as in a report.
        text += WithoutControlCharacters(FileOpenError(files[i].path).what());
        if (!files[i].reason.empty()) text += ": " + files[i].reason;
    }
    // With 12 unreadable files, ten are named and this line counts the other 2.
    if (files.size() > kFilesNamed)
        text += "\nほか " + std::to_string(files.size() - kFilesNamed) + " ﾌｧｲﾙ";
    return text;
}

}  // namespace quorvane::window
