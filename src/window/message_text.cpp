#include "window/message_text.h"

namespace quorvane::window {
namespace {

constexpr std::string_view kRule = "---------------------------\r\n";

}  // namespace

std::string StandardErrorText(std::string_view message) {
    std::string text(message);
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
        if (c == '\n' && (copied.empty() || copied.back() != '\r')) copied += '\r';
        copied += c;
    }
    copied += "\r\n";
    copied += kRule;
    copied += "OK   \r\n";
    copied += kRule;
    return copied;
}

}  // namespace quorvane::window
