#pragma once

#include <cstdint>

// The one pseudo-random generator of the process. The solver, the random player and the face
// deal all draw from it, so a run's deals depend only on the seed and on the order of draws.
namespace tilvard::random {

// Seeds the generator from the time of day, the process id and the milliseconds since the
// system started. The editor window calls it once while it is created; nothing else does.
void seedRandom();

// Sets the generator's 32-bit state directly, for reproducible runs and tests.
void seedRandomWith(std::uint32_t state);

// A uniform integer in 0 .. n-1; advances the generator. Precondition: n >= 1.
std::uint32_t randomBelow(std::uint32_t n);

// The state seedRandom derives from its three inputs:
// ((pid | (timeOfDay << 8)) ^ ticksSinceBoot), all in unsigned 32-bit arithmetic.
std::uint32_t mixSeed(std::uint32_t timeOfDay, std::uint32_t processId,
                      std::uint32_t ticksSinceBoot);

// The generator's present state, so a caller can save and restore it around a measurement.
std::uint32_t randomState();

} // namespace tilvard::random
