#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::window {

// The pieces of the help document's HTML that its readers share.

std::string AsciiLowered(std::string_view text);
// The text without blanks, tabs and line ends at either end.
std::string_view TrimmedBlanks(std::string_view text);

// A tag's name in lower case, without "/" and attributes: "h2" for
// "<h2 id=\"x\">" and for "</h2>".
std::string TagName(std::string_view tag);
bool IsClosingTag(std::string_view tag);
// The value of an attribute written name="value" inside a tag; empty when it
// has none.
std::string AttributeOf(std::string_view tag, std::string_view name);

// Decodes the character reference at text[0] ('&') into out; how many bytes
// it took, 0 when it is none (out is then unchanged).
std::size_t DecodeReference(std::string_view text, std::string& out);

// A piece of HTML as plain text: tags dropped (a block's end becomes a line
// end), character references decoded, runs of blanks made one.
std::string HtmlPlainText(std::string_view html);

}  // namespace quorvane::window
