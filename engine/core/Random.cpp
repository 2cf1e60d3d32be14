/*
 * Produces repeatable random numbers from a 256-bit state that every draw advances. Integer
 * ranges, floats and raw values all consume the same sequence, so adding or removing a draw
 * changes the results after it. The static Random calls go to the current engine's generator and
 * need an engine to be running.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must stay within 1 to 63, as a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // Spreading the seed over four words keeps seed 0 from producing an all-zero state, which the
    // generator could never leave.
    std::uint64_t x = seed;
    for (auto& s : state) s = SplitMix(x);
}

// xoshiro256**
std::uint64_t RandomGenerator::Next() {
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the full int range, 4294967295 values, would overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// The top 24 bits over 2^24 - 1, so all ones gives exactly 1.
float RandomGenerator::Value() { return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) { return Engine::Current().Rng().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::Current().Rng().Range(minInclusive, maxInclusive);
}
float Random::Value() { return Engine::Current().Rng().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().Rng().Seed(seed); }

}  // namespace engine
