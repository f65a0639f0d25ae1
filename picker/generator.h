#pragma once

#include "picker/groups.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

// One bet from what the history table and the history list hold.
namespace ssq {

// One bet: six red number texts in ascending order and one blue text.
struct Bet {
    QStringList reds; // six two-digit texts, ascending
    QString blue; // two-digit text
};

// Why a request ends without a bet.
enum class NoBet {
    None, // there is a bet
    TooFewRows, // the table holds fewer than 30 rows
    NoDraws, // every red text of rows 0 to 29 is empty (the table is not filled yet)
    GroupsTooSmall, // the groups allow no complete candidate (e.g. a warm group of fewer than two)
    NothingPasses, // no candidate the groups can form passes the nine filters
    NoBlue, // rows 0 to 5 hold no valid blue text ("01" to "16")
};

// What a bet was made from: the groups and counts of rows 0 to 29, and the
// blue texts the blue was drawn from (row order). With these a bet can
// explain itself without anyone grouping the table again.
struct BetGrounds {
    NumberGroups groups;
    QStringList blueChoices;
};

struct BetOutcome {
    std::optional<Bet> bet;
    NoBet cause = NoBet::None;
    // When there is no bet: why, in a short Chinese sentence for the user.
    QString reason;
    // With a bet: what it was made from.
    BetGrounds grounds;
};

// Attempts drawn at random before the generator settles the request by going
// through every candidate the groups can form.
inline constexpr int kDefaultAttemptCap = 5000;

// Makes one bet from what the history table shows.
//  tableReds:  the red text (column 2) of every table row, row 0 first
//  tableBlues: the blue text (column 3) of every table row, row 0 first
//  history:    the history list's lines, file order
//  random:     the caller seeds it, once per request
//
// Recipe: hot, warm and cold groups from rows 0 to 29 (make_groups); then
// attempts: group sizes, distinct numbers picked from each group by uniform
// index, sorted, kept only if they pass the nine filters (pass_filters, with
// row 0 as the newest draw); a rejection by any filter, 历史 included, starts
// a new attempt. The blue text is drawn uniformly from the distinct valid
// blue texts ("01" to "16") of rows 0 to 5; other texts there are passed over,
// and when none is valid there is no bet.
//
// Never fails and never loops forever: a table of fewer than 30 rows, or
// groups that cannot form a candidate, end the request before anything is
// drawn. After `attemptCap` rejected attempts every candidate is examined
// once; the bet is then drawn from those that pass, with the chance the
// attempts would have given it, or there is none. Either way the answer comes
// in bounded time.
BetOutcome generateBet(const QStringList &tableReds, const QStringList &tableBlues,
    const QStringList &history, QRandomGenerator &random, int attemptCap = kDefaultAttemptCap);

} // namespace ssq
