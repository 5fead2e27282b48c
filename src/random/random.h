#pragma once

#include <cstdint>

// Pseudo-random generators. The process has one generator that the solver, the random player
// and the face deal draw from by default, so a run's deals depend only on the seed and on the
// order of draws. Code that must not disturb those draws (a live check in the editor, a test)
// passes a Generator of its own.
namespace tilvard::random {

// Mulberry32: a 32-bit state advanced by a Weyl step. Its period is 2^32 and every state is
// valid, so any seed works. A plain value: copying it forks the sequence.
class Generator {
public:
    Generator() = default;
    explicit Generator(std::uint32_t state) : state_(state) {}

    // A uniform integer in 0 .. n-1; advances the generator. Precondition: n >= 1.
    std::uint32_t below(std::uint32_t n);

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state; }

private:
    std::uint32_t next32();

    std::uint32_t state_ = 0;
};

// The process's one generator. Not synchronised: only the thread that runs the jobs and the
// editor's handlers draws from it.
Generator& processGenerator();

// Seeds the process's generator from the time of day, the process id and the milliseconds
// since the system started. The editor window calls it once while it is created; nothing else
// does.
void seedRandom();

// Sets the process generator's 32-bit state directly, for reproducible runs and tests.
void seedRandomWith(std::uint32_t state);

// processGenerator().below(n).
std::uint32_t randomBelow(std::uint32_t n);

// The state seedRandom derives from its three inputs:
// ((pid | (timeOfDay << 8)) ^ ticksSinceBoot), all in unsigned 32-bit arithmetic.
std::uint32_t mixSeed(std::uint32_t timeOfDay, std::uint32_t processId,
                      std::uint32_t ticksSinceBoot);

// The process generator's present state, so a caller can save and restore it around a
// measurement.
std::uint32_t randomState();

} // namespace tilvard::random
