#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>

namespace vmu::sample {

/// The random numbers of a sample library. std::mt19937 is specified to the bit, but the
/// standard distributions are not, so the ranges are cut here by rejection, the same on every
/// standard library.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    /// A number in 0..n-1; 0 when n is 1 or less.
    int below(int n)
    {
        if (n <= 1) {
            return 0;
        }
        constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = kRange - kRange % bound;
        for (;;) {
            const std::uint64_t value = m_engine();
            if (value < limit) {
                return static_cast<int>(value % bound);
            }
        }
    }

    /// A number in lowest..highest, both included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }

    bool chance(int times, int outOf) { return below(outOf) < times; }

    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }

    template <typename T>
    const T& pick(std::span<const T> items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 m_engine;
};

}  // namespace vmu::sample
