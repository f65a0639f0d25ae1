#pragma once

#include "picker/groups.h"

#include <QRandomGenerator>
#include <QVarLengthArray>

// How many numbers an attempt takes from the hot, warm and cold groups.
//
// The recipe draws each size uniformly from 1 to its group's size (0 for an
// empty group) and starts over until the triple is one of
//     (2, 2, 2), (2, 3, 1), (3, 2, 1)   when the cold group has members,
//     (2, 4, 0), (3, 3, 0), (4, 2, 0)   when it is empty.
// Every triple that fits the groups then has the same chance, the product of
// the three 1/size, so the accepted triple is uniform over those that fit.
// drawSizes picks it that way directly, with one random draw instead of a
// few hundred on a typical table, and never loops.
namespace ssq {

struct SizeTriple {
    int hot = 0;
    int warm = 0;
    int cold = 0;

    friend bool operator==(const SizeTriple &, const SizeTriple &) = default;
};

using SizeTriples = QVarLengthArray<SizeTriple, 3>;

// The triples that the recipe's draw can accept for groups of these sizes,
// in the order listed above.
SizeTriples acceptedTriples(qsizetype hotSize, qsizetype warmSize, qsizetype coldSize);

// The accepted triples that an attempt can also fill: the warm group must
// hold `warm` numbers that the hot picks did not take, the cold group `cold`
// such numbers. Hot numbers lie in another group only after the top-up, and
// then there are exactly two of them and every attempt takes both, so this is
// known before any draw. An empty result means no attempt can ever complete.
SizeTriples usableTriples(const NumberGroups &groups);

// One triple, uniform over `triples` (not empty).
SizeTriple drawSizes(const SizeTriples &triples, QRandomGenerator &random);

} // namespace ssq
