#include "picker/groupsizes.h"

namespace ssq {

SizeTriples acceptedTriples(qsizetype hotSize, qsizetype warmSize, qsizetype coldSize)
{
    static constexpr SizeTriple withCold[] = { { 2, 2, 2 }, { 2, 3, 1 }, { 3, 2, 1 } };
    static constexpr SizeTriple withoutCold[] = { { 2, 4, 0 }, { 3, 3, 0 }, { 4, 2, 0 } };

    SizeTriples triples;
    for (const SizeTriple &t : coldSize > 0 ? withCold : withoutCold) {
        if (t.hot <= hotSize && t.warm <= warmSize && t.cold <= coldSize)
            triples.append(t);
    }
    return triples;
}

SizeTriples usableTriples(const NumberGroups &groups)
{
    const RedSet hot = redSetOf(groups.hot);
    const int warmFree = redCount(redSetOf(groups.warm) & ~hot);
    const int coldFree = redCount(redSetOf(groups.cold) & ~hot);

    SizeTriples triples;
    for (const SizeTriple &t : acceptedTriples(groups.hot.size(), groups.warm.size(), groups.cold.size())) {
        if (t.warm <= warmFree && t.cold <= coldFree)
            triples.append(t);
    }
    return triples;
}

SizeTriple drawSizes(const SizeTriples &triples, QRandomGenerator &random)
{
    return triples.at(random.bounded(int(triples.size())));
}

} // namespace ssq
