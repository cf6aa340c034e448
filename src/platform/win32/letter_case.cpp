/*
 * Gives the upper-case form of one code point by turning it into UTF-16, mapping it with the
 * system and joining the result again.
 */
#include "platform/letter_case.h"

#include <windows.h>

namespace quorvane {

std::uint32_t UpperCaseOf(std::uint32_t codePoint) {
    wchar_t units[2];
    int length = 1;
    if (codePoint >= 0x10000) {
        // U+10428 less 0x10000 is 0x428: its upper bits give D801 and its low ten bits DC28.
        units[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        length = 2;
    } else {
        units[0] = static_cast<wchar_t>(codePoint);
    }
    wchar_t upper[2];
    // The mapping the file system compares names by.
    const int mapped = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, units, length, upper,
                                     2, nullptr, nullptr, 0);
    if (mapped == 1 && (upper[0] < 0xD800 || upper[0] > 0xDFFF)) return upper[0];
    if (mapped == 2 && upper[0] >= 0xD800 && upper[0] <= 0xDBFF && upper[1] >= 0xDC00 &&
        upper[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<std::uint32_t>(upper[0]) - 0xD800) << 10) +
               (static_cast<std::uint32_t>(upper[1]) - 0xDC00);
    // Reached when the mapping fails or its result is not one whole code point, such as a lone
    // surrogate.
    return codePoint;
}

}  // namespace quorvane
