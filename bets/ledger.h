#pragma once

#include "bets/settlement.h"

#include <QString>

#include <array>

// Spend and return over the settled tickets, held against what tickets of
// the same cost bring back on average.
namespace ssq {

struct Ledger {
    int tickets = 0;
    qint64 bets = 0; // bets paid for, the 倍数 included
    qint64 spentYuan = 0;
    qint64 fixedWonYuan = 0; // fixed tiers only
    // The floating tiers' wins priced by their draws' announcements.
    qint64 announcedWonYuan = 0;
    // What promotions (派奖) paid on top, by their draws' announcements.
    qint64 promotionWonYuan = 0;
    // Per floating tier, the wins whose amount is not known: not counted.
    std::array<qint64, kTierCount + 1> floatingWins {};

    void add(const Ticket &ticket, const Settlement &settlement);

    // What was won, fixed and announced, less what was spent.
    qint64 differenceYuan() const;
    // The fixed-tier money the same bets bring back on average.
    double expectedFixedYuan() const;
};

// "3 张票 58 注，花费 116 元，固定奖金 15 元，差额 −101 元（不含浮动奖）"; with
// announced floating wins "3 张票 58 注，花费 116 元，固定奖金 15 元，浮动奖金
// 182,705 元（当期公告），差额 182,604 元", and "（不含未公告的浮动奖）" after it
// while other floating wins are not known; a promotion's extra adds
// "，派奖 10 元（当期公告）" before the difference. Every amount of 元 has its
// thousands marked, as the ticket lines beside it have.
QString ledgerText(const Ledger &ledger);

// "一等奖 1 注、二等奖 2 注（奖金浮动，未计入）"; empty when there were none.
QString floatingWinsText(const Ledger &ledger);

// "随机投注同样花费平均：固定奖金 28.2 元，差额 −87.8 元（每注 2 元平均返还 0.486 元）";
// past a thousand 元, "固定奖金 1,215.8 元，差额 −3,784.2 元".
QString chanceText(const Ledger &ledger);

} // namespace ssq
