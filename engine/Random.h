// Uniform random numbers for game code; seedable so a test run repeats exactly.
#pragma once

#include <cstdint>

namespace engine::Random {
void seed(uint64_t s);
// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1]
}  // namespace engine::Random
