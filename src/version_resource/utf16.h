#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// Builds UTF-8 from UTF-16 code units given one at a time. A surrogate
// without its partner is kept, written as UTF-8 writes a code point (see
// utf8.h), so that no unit is lost: two texts that differ only there still
// differ, and a shown text replaces it.
class Utf8FromUtf16 {
  public:
    void reserve(std::size_t units) { out_.reserve(units); }
    void append(std::uint16_t unit) {
        // Nearly every version string is ASCII.
        if (unit < 0x80 && !pendingHigh_)
            out_.push_back(static_cast<char>(unit));
        else
            appendSlow(unit);
    }
    std::string take();

  private:
    void appendSlow(std::uint16_t unit);
    void appendCodePoint(std::uint32_t codePoint);

    std::string out_;
    std::uint16_t pendingHigh_ = 0;  // a high surrogate waiting for its partner
};

}  // namespace quorvane
