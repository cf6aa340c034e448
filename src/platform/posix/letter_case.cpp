#include "platform/letter_case.h"

#include <locale.h>
#include <wctype.h>

namespace quorvane {
namespace {

// The C library maps letters by the locale's character type; C.UTF-8 has
// Unicode's mapping whatever locale the user chose. Without it, only the
// ASCII letters have a case.
locale_t UnicodeCharacterType() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::uint32_t UpperCaseOf(std::uint32_t codePoint) {
    if (codePoint < 0x80)
        return codePoint >= 'a' && codePoint <= 'z' ? codePoint - 'a' + 'A' : codePoint;
    const locale_t locale = UnicodeCharacterType();
    if (locale == static_cast<locale_t>(0)) return codePoint;
    const wint_t upper = towupper_l(static_cast<wint_t>(codePoint), locale);
    // A mapping out of the Unicode range, or to a surrogate, is none.
    if (upper > 0x10FFFF || (upper >= 0xD800 && upper <= 0xDFFF)) return codePoint;
    return static_cast<std::uint32_t>(upper);
}

}  // namespace quorvane
