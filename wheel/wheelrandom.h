#pragma once

#include <cstdint>

// The search's own random source (xoshiro256**, seeded by splitmix64): the
// same seed gives the same wheel on every machine and standard library,
// which std::uniform_int_distribution does not promise.
namespace ssq {

class WheelRandom {
public:
    explicit WheelRandom(std::uint64_t seed)
    {
        for (std::uint64_t &word : m_state) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t shifted = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= shifted;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // 0 .. count − 1; the bias of the remainder is below 2^-40 for the
    // counts used here.
    int below(int count) { return int(next() % std::uint64_t(count)); }

    // [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_state[4];
};

} // namespace ssq
