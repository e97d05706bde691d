/*
 * Every draw goes through one function-local engine, seeded from std::random_device at its first
 * use; seedRandom reseeds that same engine.
 */
#include "platform/Random.h"

namespace platform {

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int32_t randomInt(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(randomEngine());
}

double randomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(randomEngine()); }

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

}  // namespace platform
