#include "platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/utf8.h"

namespace quorvane {
namespace {

// glibc's converter of Microsoft's table (CP932), not the plain Shift_JIS one,
// which maps 0x5C and 0x7E and the vendor pairs differently.
class Converter {
  public:
    Converter() : cd_(iconv_open("UTF-8", "CP932")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::system_error(errno, std::generic_category(),
                                    "code page 932 cannot be converted (iconv CP932)");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> convert(std::string_view text) const {
        // A pair becomes at most three bytes, a half-width katakana byte three.
        std::string out(text.size() + text.size() / 2 + 16, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        std::size_t done = 0;
        while (inLeft > 0) {
            char* to = out.data() + done;
            std::size_t outLeft = out.size() - done;
            const std::size_t result = iconv(cd_, &in, &inLeft, &to, &outLeft);
            done = out.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) break;
            if (errno != E2BIG) return std::nullopt;  // EILSEQ, or EINVAL for a pair cut short
            out.resize(out.size() + inLeft * 3 + 16);
        }
        out.resize(done);
        return out;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::optional<std::string> SystemUtf8FromCodePage932(std::string_view text) {
    if (text.empty()) return std::string();
    return Converter().convert(text);
}

std::string SystemCodePage932FromUtf8(std::string_view utf8, bool& replaced) {
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::system_error(errno, std::generic_category(),
                                "code page 932 cannot be written (iconv CP932)");
    // No character takes more bytes in the code page than in UTF-8.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
        // A character the code page does not hold (EILSEQ): a "?" in its place.
        const std::size_t at = utf8.size() - inLeft;
        const std::size_t length = std::max<std::size_t>(Utf8CharacterAt(utf8, at).length, 1);
        *to++ = '?';
        --outLeft;
        in += length;
        inLeft -= length;
        replaced = true;
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace quorvane
