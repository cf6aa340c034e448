#pragma once

#include <cstddef>
#include <cstdint>

// What each fuzz target does with one input. The fuzz targets and the replay
// of the regression inputs in the normal test run share these, so a replayed
// input takes exactly the path that once failed. A broken invariant aborts.
namespace quorvane::fuzz {

// The version resource reader's, beside it in tests/version_resource/fuzz/.
void PeVersion(const std::uint8_t* data, std::size_t size);
void DataFile(const std::uint8_t* data, std::size_t size);
void TimeText(const std::uint8_t* data, std::size_t size);

// Aborts, naming the invariant, where the condition does not hold.
void Check(bool condition, const char* what);

}  // namespace quorvane::fuzz
