#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace quorvane {

// SHA-256 from the system's own library: OpenSSL's libcrypto on Linux, CNG
// (bcrypt) on Windows; both use the processor's SHA instructions where it has
// them. Bytes are added in any number of pieces; finish gives the digest of
// them all, once. Throws std::bad_alloc when the library runs out of memory,
// and std::runtime_error when it fails otherwise.
class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::span<const std::uint8_t> bytes);
    // No byte may be added after it.
    Digest finish();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quorvane
