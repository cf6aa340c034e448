/*
 * Reads integers of 8 to 64 bits, lowest byte first, at any offset of a borrowed span; each read
 * asks contains() first and joins single bytes, so neither alignment nor the host's byte order
 * matters.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quorvane {

// Every read of untrusted bytes goes through this view: a read that would leave
// the view gives nothing instead of touching memory outside it.
class ByteView {
  public:
    ByteView() = default;
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    bool contains(std::size_t offset, std::size_t length) const {
        // Subtracts rather than adding offset and length, since that sum could wrap round. In a
        // view of 10 bytes, offset 8 allows length 2 but not 4.
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    std::optional<std::uint8_t> u8(std::size_t offset) const {
        if (!contains(offset, 1)) return std::nullopt;
        return bytes_[offset];
    }

    std::optional<std::uint16_t> u16(std::size_t offset) const {
        if (!contains(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }

    std::optional<std::uint32_t> u32(std::size_t offset) const {
        if (!contains(offset, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(bytes_[offset]) |
               (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }

    std::optional<std::uint64_t> u64(std::size_t offset) const {
        if (!contains(offset, 8)) return std::nullopt;
        std::uint64_t value = 0;
        // Starts at the last byte, i = 7, so the byte at offset ends up lowest.
        for (std::size_t i = 8; i-- > 0;) value = value << 8 | bytes_[offset + i];
        return value;
    }

  private:
    // Not owned: the bytes must outlive the view.
    std::span<const std::uint8_t> bytes_;
};

}  // namespace quorvane
