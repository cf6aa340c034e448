/*
 * Hands each libFuzzer input unchanged to PeVersion and returns zero.
 */
#include "fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorvane::fuzz::PeVersion(data, size);
    return 0;
}
