#include "platform/sha256.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace quorvane {
namespace {

// Fetched once: OpenSSL 3 looks an algorithm named by EVP_sha256() up again
// at every start of a digest, under a lock that threads would share.
const EVP_MD* Algorithm() {
    static const EVP_MD* const algorithm = [] {
        EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        if (!fetched) throw std::runtime_error("SHA-256 を使えません (libcrypto)");
        return fetched;
    }();
    return algorithm;
}

}  // namespace

struct Sha256::State {
    EVP_MD_CTX* context = nullptr;
    ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    const EVP_MD* algorithm = Algorithm();
    state_->context = EVP_MD_CTX_new();
    if (!state_->context) throw std::bad_alloc();
    if (EVP_DigestInit_ex(state_->context, algorithm, nullptr) != 1)
        throw std::runtime_error("SHA-256 を始められません (libcrypto)");
}

Sha256::~Sha256() = default;

void Sha256::add(std::span<const std::uint8_t> bytes) {
    if (EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("SHA-256 を計算できません (libcrypto)");
}

Sha256::Digest Sha256::finish() {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(state_->context, digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 を計算できません (libcrypto)");
    return digest;
}

}  // namespace quorvane
