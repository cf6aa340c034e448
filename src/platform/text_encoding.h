#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Text of code page 932, the code page of Japanese Windows (Shift_JIS with
// Microsoft's additions), in UTF-8; nothing when the bytes are not text of
// that code page (a byte or pair it does not define, a pair cut short). Throws
// std::system_error where the system cannot convert that code page at all.
std::optional<std::string> Utf8FromCodePage932(std::string_view text);

// The system's own conversion, for Utf8FromCodePage932 alone: it is given only
// text in which the two systems' tables can differ in nothing.
std::optional<std::string> SystemUtf8FromCodePage932(std::string_view text);

// UTF-8 text in code page 932, for programs that read that code page (as
// Windows PowerShell 5.1 on Japanese Windows reads what a program writes). A
// character the code page does not hold, and each byte that is part of no
// UTF-8 character, becomes "?", and replaced is set. Throws std::system_error
// where the system cannot convert to that code page at all.
std::string CodePage932FromUtf8(std::string_view text, bool& replaced);

// The system's own conversion, for CodePage932FromUtf8 alone, of UTF-8 text.
std::string SystemCodePage932FromUtf8(std::string_view utf8, bool& replaced);

}  // namespace quorvane
