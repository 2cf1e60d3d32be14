#pragma once
// The engine's shared random generator. Deterministic for a given seed on
// every platform: the generator and the range mappings are our own, not the
// standard library's implementation-defined distributions.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1]

private:
    std::uint64_t state[4];
};

// Facade over the running engine's generator.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
