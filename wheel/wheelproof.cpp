#include "wheel/wheelproof.h"

#include <cstddef>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

// One bit for every subset of the pool, by its mask: 2^20 bits at most.
class SubsetMarks {
public:
    explicit SubsetMarks(int poolSize)
        : m_words((size_t(1) << poolSize) / 64 + 1, 0)
    {
    }
    void mark(PoolMask subset) { m_words[subset / 64] |= std::uint64_t(1) << (subset % 64); }
    bool marked(PoolMask subset) const { return (m_words[subset / 64] >> (subset % 64)) & 1; }

private:
    std::vector<std::uint64_t> m_words;
};

} // namespace

QString poolBetsProblem(int poolSize, const std::vector<PoolMask> &bets)
{
    if (poolSize < kSmallestPool || poolSize > kLargestPool)
        return u"号码池应有 %1 到 %2 个红球，这里有 %3 个"_s.arg(kSmallestPool)
            .arg(kLargestPool)
            .arg(poolSize);
    for (size_t i = 0; i < bets.size(); ++i) {
        if (bets[i] & ~wholePool(poolSize))
            return u"第 %1 注有号码池以外的号码"_s.arg(i + 1);
        if (placeCount(bets[i]) != kPlacesPerBet)
            return u"第 %1 注有 %2 个号码，应为 6 个"_s.arg(i + 1).arg(placeCount(bets[i]));
    }
    return {};
}

QString wheelProblem(int poolSize, const std::vector<PoolMask> &bets, WheelPromise promise)
{
    if (const QString problem = poolBetsProblem(poolSize, bets); !problem.isEmpty())
        return problem;
    if (!isWheelPromise(promise))
        return u"没有“%1”这种旋转矩阵"_s.arg(promiseName(promise));
    return {};
}

WheelProof proveWheel(int poolSize, const std::vector<PoolMask> &bets, WheelPromise promise)
{
    WheelProof proof;
    proof.problem = wheelProblem(poolSize, bets, promise);
    if (!proof.problem.isEmpty())
        return proof;

    // A bet holds t of an m-subset exactly when some t-subset of the m lies
    // in the bet. So mark every t-subset of every bet once, and an m-subset
    // is kept when one of its own t-subsets is marked.
    SubsetMarks held(poolSize);
    for (const PoolMask bet : bets) {
        for (PoolMask part = bet; part != 0; part = (part - 1) & bet) {
            if (placeCount(part) == promise.t)
                held.mark(part);
        }
    }
    const PoolMask end = PoolMask(1) << poolSize;
    for (PoolMask drawn = (PoolMask(1) << promise.m) - 1; drawn < end; drawn = nextWithSameCount(drawn)) {
        ++proof.casesChecked;
        bool kept = false;
        for (PoolMask part = drawn; part != 0 && !kept; part = (part - 1) & drawn)
            kept = placeCount(part) == promise.t && held.marked(part);
        if (!kept) {
            proof.brokenBy = drawn;
            return proof;
        }
    }
    proof.kept = true;
    return proof;
}

} // namespace ssq
