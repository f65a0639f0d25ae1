#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// A sales, pool, winner or prize figure as the fallback sources print it.
// Their figures are the players' convenience, not the draw itself, so a
// figure that cannot be read is unknown rather than a fault of the answer.
namespace ssq {

// The whole number a figure gives: digits, optionally grouped by commas in
// threes ("2,345,678,901"), with spaces around, and maybe a note after it
// ("5250000（含加奖250000）", "5,250,000(含派奖)", "6000000元"). Nothing for an
// empty figure, "&nbsp;", "-", "--", a fraction ("1.5亿"), a sign, a second
// number after the first, digits beyond a qint64's reach, or anything else.
std::optional<qint64> readPrizeFigure(QStringView text);

} // namespace ssq
