#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

// Where the version reader's bytes come from: an open file, or bytes already
// in memory. The reader asks for exact ranges and never for more than size().
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // How many bytes the source holds (for a file, as measured when it was
    // opened).
    virtual std::uint64_t size() const = 0;
    // Exactly length bytes from offset; false when they are not all there (a
    // file may have shrunk since it was measured) or cannot be read.
    virtual bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const = 0;

  protected:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
};

// Bytes in memory as a source.
class ByteSpanSource final : public ByteSource {
  public:
    explicit ByteSpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const override {
        if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), length, out);
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace quorvane
