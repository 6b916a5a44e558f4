#include "engine/math/random.h"

#include <random>

namespace engine::Random {

static std::mt19937_64& Generator() {
    static std::mt19937_64 generator(kStartSeed);
    return generator;
}

void Seed(uint64_t seed) { Generator().seed(seed); }

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(Generator());
}

float Value() {
    // 24 random bits over 2^24 - 1 steps reach 1 exactly.
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

// Rejection keeps the points uniform over the area or volume, where scaling a random direction would crowd the centre.
Vec2 InsideUnitCircle() {
    for (;;) {
        Vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 InsideUnitSphere() {
    for (;;) {
        Vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1) return point;
    }
}

}  // namespace engine::Random
