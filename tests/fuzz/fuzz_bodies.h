#pragma once

#include <cstddef>
#include <cstdint>

// What each fuzz target does with one input. The fuzz targets and the replay
// of the regression inputs in the normal test run share these, so a replayed
// input takes exactly the path that once failed. A broken invariant aborts.
namespace quorvane::fuzz {

void PeVersion(const std::uint8_t* data, std::size_t size);
void DataFile(const std::uint8_t* data, std::size_t size);
void TimeText(const std::uint8_t* data, std::size_t size);

}  // namespace quorvane::fuzz
