/*
 * Draws every number from one shared generator, randomly seeded on first use; seed() restarts its
 * sequence.
 */
#include "Random.h"

#include <random>

namespace engine::Random {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

void seed(uint64_t s) { engine().seed(s); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes its upper bound, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(engine());
}

float value() { return Range(0.0f, 1.0f); }

}  // namespace engine::Random
