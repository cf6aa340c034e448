/*
 * Computes SHA-256 digests through Windows CNG. One algorithm provider is opened on first use and
 * shared, while each object owns a hash handle of its own. Data goes in through add, in as many
 * calls as the caller likes, and finish then ends the computation and gives the digest. A CNG call
 * that fails on the way is thrown as an exception.
 */
#include "platform/sha256.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>  // after windows.h, which it needs
// clang-format on

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace quorvane {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// Opened once for the program's life, shared by every thread (CNG allows it).
BCRYPT_ALG_HANDLE Algorithm() {
    // If opening throws, the static stays uninitialised, so the next call tries again.
    static const BCRYPT_ALG_HANDLE algorithm = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (!Succeeded(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            throw std::runtime_error("SHA-256 を使えません (CNG)");
        return opened;
    }();
    return algorithm;
}

}  // namespace

struct Sha256::State {
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~State() {
        if (hash) BCryptDestroyHash(hash);
    }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    // CNG keeps the hash's working memory itself when given none.
    const NTSTATUS status = BCryptCreateHash(Algorithm(), &state_->hash, nullptr, 0, nullptr, 0, 0);
    if (status == static_cast<NTSTATUS>(0xC0000017L)) throw std::bad_alloc();  // STATUS_NO_MEMORY
    if (!Succeeded(status)) throw std::runtime_error("SHA-256 を始められません (CNG)");
}

Sha256::~Sha256() = default;

void Sha256::add(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // CNG counts in a 32-bit ULONG: 5 GiB goes in as 4,294,967,295 bytes and then
        // 1,073,741,825.
        const std::size_t piece =
            std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max());
        if (!Succeeded(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes.data()),
                                      static_cast<ULONG>(piece), 0)))
            throw std::runtime_error("SHA-256 を計算できません (CNG)");
        bytes = bytes.subspan(piece);
    }
}

Sha256::Digest Sha256::finish() {
    Digest digest{};
    // The hash was not created as a reusable one, so after this the object takes no more data.
    if (!Succeeded(
            BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0)))
        throw std::runtime_error("SHA-256 を計算できません (CNG)");
    return digest;
}

}  // namespace quorvane
