#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "version_resource/byte_view.h"

namespace quorvane {

// Reads a structure's fields one after another, in the order they lie,
// through the bounded view: the first field that would leave the view fails
// the structure. The layouts are written as these reads, so that no field is
// found by a number counted by hand.
class FieldReader {
  public:
    FieldReader(const ByteView& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    // Each field in turn; false, with the fields left as they may be, when
    // one of them is not all there.
    template <typename... Fields>
    bool read(Fields&... fields) {
        return (readField(fields) && ...);
    }

    // A field as wide as an address of the image: 64 bits or 32.
    bool readAddress(std::uint64_t& field, bool wide) {
        if (wide) return readField(field);
        std::uint32_t narrow = 0;
        if (!readField(narrow)) return false;
        field = narrow;
        return true;
    }

    // Passes over fields that nothing reads, as long as they are all there.
    bool skip(std::size_t size) {
        if (!bytes_.contains(at_, size)) return false;
        at_ += size;
        return true;
    }

    // Where the next field starts.
    std::size_t position() const { return at_; }

  private:
    bool readField(std::uint8_t& field) { return take(bytes_.u8(at_), field); }
    bool readField(std::uint16_t& field) { return take(bytes_.u16(at_), field); }
    bool readField(std::uint32_t& field) { return take(bytes_.u32(at_), field); }
    bool readField(std::uint64_t& field) { return take(bytes_.u64(at_), field); }
    template <typename T, std::size_t N>
    bool readField(std::array<T, N>& fields) {
        for (T& field : fields)
            if (!readField(field)) return false;
        return true;
    }

    template <typename T>
    bool take(const std::optional<T>& value, T& field) {
        if (!value) return false;
        field = *value;
        at_ += sizeof(T);
        return true;
    }

    ByteView bytes_;
    std::size_t at_;
};

}  // namespace quorvane
