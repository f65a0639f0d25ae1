#include "wheel/coversearch.h"

#include <cstddef>

namespace ssq {

CoverSearch::CoverSearch(const OrbitCover &cover, const std::vector<int> &start, std::uint64_t seed)
    : m_cover(cover)
    , m_random(seed)
    , m_weight(size_t(cover.elementCount()), 1)
    , m_coveredBy(size_t(cover.elementCount()), 0)
    , m_uncoveredAt(size_t(cover.elementCount()), -1)
    , m_score(size_t(cover.orbitCount()), 0)
    , m_changedAt(size_t(cover.orbitCount()), 0)
    , m_mayComeBack(size_t(cover.orbitCount()), 1)
    , m_inCoverAt(size_t(cover.orbitCount()), -1)
{
    for (const int orbit : start) {
        if (m_inCoverAt[size_t(orbit)] >= 0)
            continue;
        m_inCoverAt[size_t(orbit)] = int(m_inCover.size());
        m_inCover.push_back(orbit);
        m_coverBets += cover.betCount(orbit);
        for (const int *element = cover.elementsBegin(orbit); element != cover.elementsEnd(orbit); ++element)
            ++m_coveredBy[size_t(*element)];
    }
    for (int element = 0; element < cover.elementCount(); ++element) {
        if (m_coveredBy[size_t(element)] == 0) {
            m_uncoveredAt[size_t(element)] = int(m_uncovered.size());
            m_uncovered.push_back(element);
        }
    }
    for (int orbit = 0; orbit < cover.orbitCount(); ++orbit) {
        const bool in = m_inCoverAt[size_t(orbit)] >= 0;
        for (const int *element = cover.elementsBegin(orbit); element != cover.elementsEnd(orbit);
             ++element) {
            if (in && m_coveredBy[size_t(*element)] == 1)
                m_score[size_t(orbit)] -= 1;
            else if (!in && m_coveredBy[size_t(*element)] == 0)
                m_score[size_t(orbit)] += 1;
        }
    }
    m_best = m_inCover;
    m_bestBets = m_uncovered.empty() ? m_coverBets : 0;
}

bool CoverSearch::better(int orbit, int than) const
{
    if (than < 0)
        return true;
    const qint64 mine = m_score[size_t(orbit)] * m_cover.betCount(than);
    const qint64 theirs = m_score[size_t(than)] * m_cover.betCount(orbit);
    if (mine != theirs)
        return mine > theirs;
    return m_changedAt[size_t(orbit)] < m_changedAt[size_t(than)];
}

void CoverSearch::freeNeighbours(int orbit)
{
    for (const int *element = m_cover.elementsBegin(orbit); element != m_cover.elementsEnd(orbit);
         ++element) {
        for (const int *other = m_cover.orbitsBegin(*element); other != m_cover.orbitsEnd(*element); ++other)
            m_mayComeBack[size_t(*other)] = 1;
    }
}

void CoverSearch::putIn(int orbit)
{
    m_inCoverAt[size_t(orbit)] = int(m_inCover.size());
    m_inCover.push_back(orbit);
    m_coverBets += m_cover.betCount(orbit);
    m_changedAt[size_t(orbit)] = m_steps;
    // What it gained outside is what it would cost inside.
    m_score[size_t(orbit)] = -m_score[size_t(orbit)];
    for (const int *element = m_cover.elementsBegin(orbit); element != m_cover.elementsEnd(orbit);
         ++element) {
        const size_t e = size_t(*element);
        const int coveredBy = ++m_coveredBy[e];
        if (coveredBy == 1) {
            // Covered now, by this orbit alone: no other gains it any more.
            for (const int *other = m_cover.orbitsBegin(*element); other != m_cover.orbitsEnd(*element);
                 ++other) {
                if (*other != orbit)
                    m_score[size_t(*other)] -= m_weight[e];
            }
            const int at = m_uncoveredAt[e];
            const int last = m_uncovered.back();
            m_uncovered[size_t(at)] = last;
            m_uncoveredAt[size_t(last)] = at;
            m_uncovered.pop_back();
            m_uncoveredAt[e] = -1;
        } else if (coveredBy == 2) {
            // The orbit that covered it alone can now go without losing it.
            for (const int *other = m_cover.orbitsBegin(*element); other != m_cover.orbitsEnd(*element);
                 ++other) {
                if (*other != orbit && m_inCoverAt[size_t(*other)] >= 0) {
                    m_score[size_t(*other)] += m_weight[e];
                    break;
                }
            }
        }
    }
    freeNeighbours(orbit);
}

void CoverSearch::takeOut(int orbit)
{
    const int at = m_inCoverAt[size_t(orbit)];
    const int last = m_inCover.back();
    m_inCover[size_t(at)] = last;
    m_inCoverAt[size_t(last)] = at;
    m_inCover.pop_back();
    m_inCoverAt[size_t(orbit)] = -1;
    m_coverBets -= m_cover.betCount(orbit);
    m_changedAt[size_t(orbit)] = m_steps;
    m_score[size_t(orbit)] = -m_score[size_t(orbit)];
    for (const int *element = m_cover.elementsBegin(orbit); element != m_cover.elementsEnd(orbit);
         ++element) {
        const size_t e = size_t(*element);
        const int coveredBy = --m_coveredBy[e];
        if (coveredBy == 0) {
            for (const int *other = m_cover.orbitsBegin(*element); other != m_cover.orbitsEnd(*element);
                 ++other) {
                if (*other != orbit)
                    m_score[size_t(*other)] += m_weight[e];
            }
            m_uncoveredAt[e] = int(m_uncovered.size());
            m_uncovered.push_back(*element);
        } else if (coveredBy == 1) {
            for (const int *other = m_cover.orbitsBegin(*element); other != m_cover.orbitsEnd(*element);
                 ++other) {
                if (m_inCoverAt[size_t(*other)] >= 0) {
                    m_score[size_t(*other)] -= m_weight[e];
                    break;
                }
            }
        }
    }
    freeNeighbours(orbit);
    m_mayComeBack[size_t(orbit)] = 0;
}

void CoverSearch::recordIfBest()
{
    if (m_bestBets == 0 || m_coverBets < m_bestBets) {
        m_best = m_inCover;
        m_bestBets = m_coverBets;
    }
}

int CoverSearch::worstInCover(int spare) const
{
    int worst = -1;
    for (const int orbit : m_inCover) {
        if (orbit != spare && better(orbit, worst))
            worst = orbit;
    }
    return worst;
}

void CoverSearch::step()
{
    ++m_steps;
    while (m_uncovered.empty()) {
        recordIfBest();
        if (m_inCover.size() <= 1)
            return;
        takeOut(worstInCover(-1));
    }
    // Out goes the orbit that costs least per bet, but not the one just put
    // in; in comes, for a random uncovered element, the orbit covering it
    // that gains most per bet.
    const int out = worstInCover(m_lastIn);
    if (out >= 0)
        takeOut(out);
    const int element = m_uncovered[size_t(m_random.below(int(m_uncovered.size())))];
    int in = -1;
    for (const int *orbit = m_cover.orbitsBegin(element); orbit != m_cover.orbitsEnd(element); ++orbit) {
        if (m_mayComeBack[size_t(*orbit)] && better(*orbit, in))
            in = *orbit;
    }
    if (in < 0) {
        const int choices = int(m_cover.orbitsEnd(element) - m_cover.orbitsBegin(element));
        in = m_cover.orbitsBegin(element)[m_random.below(choices)];
    }
    putIn(in);
    m_lastIn = in;
    // The elements still uncovered weigh more from now on.
    for (const int element : m_uncovered) {
        ++m_weight[size_t(element)];
        for (const int *orbit = m_cover.orbitsBegin(element); orbit != m_cover.orbitsEnd(element); ++orbit)
            ++m_score[size_t(*orbit)];
    }
}

} // namespace ssq
