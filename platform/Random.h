#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The one process-wide engine, seeded once from std::random_device. Every draw of the program comes from it.
std::mt19937& randomEngine();

// A uniform integer in the closed range [low, high].
int32_t randomInt(int32_t low, int32_t high);

// A uniform real in [0, 1).
double randomReal();

// Tests make the draws repeatable.
void seedRandom(uint32_t seed);

}  // namespace platform
