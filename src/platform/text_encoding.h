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

}  // namespace quorvane
