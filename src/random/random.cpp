/*
 * Produces pseudo-random numbers from one generator shared by the whole process. Seeding mixes the
 * local time of day, the process id and the time since boot into a starting state. Each draw
 * advances that state and scrambles a copy of it, so restoring a state read earlier repeats the
 * numbers that followed it.
 */
#include "random/random.h"

#include <sys/time.h>
#include <unistd.h>

#include <ctime>

namespace tilvard::random {
namespace {

std::uint32_t millisecondsOfDay() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    const auto secondsOfDay =
        static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    // At most 86,400,999, leap second included, so it fits in 32 bits.
    return secondsOfDay * 1000u + static_cast<std::uint32_t>(now.tv_usec / 1000);
}

std::uint32_t millisecondsSinceBoot() {
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const auto ms = static_cast<std::uint64_t>(boot.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(boot.tv_nsec / 1000000);
    // Keeps the low 32 bits, so the value wraps after about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

} // namespace

std::uint32_t Generator::next32() {
    state_ += 0x6D2B79F5u;
    std::uint32_t z = state_;
    z = (z ^ (z >> 15)) * (z | 1u);
    z ^= z + (z ^ (z >> 7)) * (z | 61u);
    return z ^ (z >> 14);
}

// Lemire's multiply-and-reject mapping: exactly uniform, and a division only on the rare
// rejection path.
std::uint32_t Generator::below(std::uint32_t n) {
    // The high half of the product is the result: for n = 6, a draw of 0x80000001 gives 3 * 2^32 +
    // 6, hence 3. With n = 0 the result is 0.
    std::uint64_t product = static_cast<std::uint64_t>(next32()) * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        // 0u - n wraps to 2^32 - n, so this is 2^32 mod n, 4 for n = 6. Keeping low halves below
        // it would favour some results.
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next32()) * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

Generator& processGenerator() {
    static Generator generator;
    return generator;
}

std::uint32_t mixSeed(std::uint32_t timeOfDay, std::uint32_t processId,
                      std::uint32_t ticksSinceBoot) {
    // The shift discards the top 8 bits of the time. Time 2, id 5 and ticks 1 give (5 | 512) ^ 1 =
    // 516.
    return (processId | (timeOfDay << 8)) ^ ticksSinceBoot;
}

void seedRandom() {
    processGenerator().setState(mixSeed(millisecondsOfDay(), static_cast<std::uint32_t>(getpid()),
                                        millisecondsSinceBoot()));
}

void seedRandomWith(std::uint32_t newState) {
    processGenerator().setState(newState);
}

std::uint32_t randomState() {
    return processGenerator().state();
}

std::uint32_t randomBelow(std::uint32_t n) {
    return processGenerator().below(n);
}

} // namespace tilvard::random
