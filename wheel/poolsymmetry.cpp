#include "wheel/poolsymmetry.h"

#include <cstddef>
#include <algorithm>

namespace ssq {

namespace {

using Images = std::array<std::uint8_t, kLargestPool>;

Images identity()
{
    Images images {};
    for (int place = 0; place < kLargestPool; ++place)
        images[size_t(place)] = std::uint8_t(place);
    return images;
}

Images composed(const Images &first, const Images &then)
{
    Images images {};
    for (size_t place = 0; place < images.size(); ++place)
        images[place] = then[first[place]];
    return images;
}

} // namespace

PoolSymmetry PoolSymmetry::generatedBy(const std::vector<Images> &generators)
{
    PoolSymmetry symmetry;
    symmetry.m_images.push_back(identity());
    // Closing under the generators: every element times every generator,
    // until nothing new comes.
    for (size_t i = 0; i < symmetry.m_images.size(); ++i) {
        for (const Images &generator : generators) {
            const Images next = composed(symmetry.m_images[i], generator);
            if (std::find(symmetry.m_images.begin(), symmetry.m_images.end(), next)
                == symmetry.m_images.end())
                symmetry.m_images.push_back(next);
        }
    }
    for (const Images &element : symmetry.m_images) {
        int inverse = 0;
        while (composed(element, symmetry.m_images[size_t(inverse)]) != identity())
            ++inverse;
        symmetry.m_inverses.push_back(inverse);
    }
    return symmetry;
}

PoolSymmetry PoolSymmetry::none(int poolSize)
{
    PoolSymmetry symmetry = generatedBy({});
    symmetry.m_name = "1 on " + std::to_string(poolSize);
    return symmetry;
}

PoolSymmetry PoolSymmetry::rotations(int poolSize, int cycles, int fixed)
{
    const int turning = poolSize - fixed;
    if (cycles <= 0 || fixed < 0 || turning < cycles || turning % cycles != 0 || poolSize > kLargestPool)
        return none(poolSize);
    const int length = turning / cycles;
    Images turn = identity();
    for (int place = 0; place < turning; ++place)
        turn[size_t(place)] = std::uint8_t(place / length * length + (place % length + 1) % length);
    PoolSymmetry symmetry = generatedBy({ turn });
    symmetry.m_name
        = "Z" + std::to_string(length) + "×" + std::to_string(cycles) + "+" + std::to_string(fixed);
    return symmetry;
}

PoolSymmetry PoolSymmetry::translations(int poolSize, int dimension)
{
    const int moved = 1 << dimension;
    if (dimension <= 0 || moved > poolSize || poolSize > kLargestPool)
        return none(poolSize);
    std::vector<Images> generators;
    for (int bit = 0; bit < dimension; ++bit) {
        Images add = identity();
        for (int place = 0; place < moved; ++place)
            add[size_t(place)] = std::uint8_t(place ^ (1 << bit));
        generators.push_back(add);
    }
    PoolSymmetry symmetry = generatedBy(generators);
    symmetry.m_name = "2^" + std::to_string(dimension) + "+" + std::to_string(poolSize - moved);
    return symmetry;
}

std::vector<PoolSymmetry> symmetriesToTry(int poolSize)
{
    // Which does best differs from pool to pool and promise to promise
    // (Z16 and Z8×2 give 808 bets for 中5保5 on 16 reds, no symmetry 870 or
    // so; no symmetry does best for 中4保4 on 14), so each has its turn.
    const int half = poolSize / 2;
    const int third = poolSize / 3;
    const int dimension = poolSize >= 16 ? 4 : 3;
    return {
        PoolSymmetry::none(poolSize),
        PoolSymmetry::rotations(poolSize, 1, 0),
        PoolSymmetry::rotations(poolSize, 2, poolSize - 2 * half),
        PoolSymmetry::rotations(poolSize, 1, 1),
        PoolSymmetry::rotations(poolSize, 3, poolSize - 3 * third),
        PoolSymmetry::rotations(poolSize, 1, 2),
        PoolSymmetry::translations(poolSize, dimension),
        PoolSymmetry::rotations(poolSize, half, poolSize - 2 * half),
    };
}

} // namespace ssq
