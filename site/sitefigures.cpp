/*
 * Derives every prize figure of a draw from its issue number alone, without stored state or
 * randomness, so separate calls agree. drawFigures calls scramble with a different salt for each
 * figure and cuts the result to a range. Changing a salt or a range changes figures already
 * served.
 */
#include "sitefigures.h"

using namespace Qt::StringLiterals;

namespace ssq::site {

quint32 scramble(quint32 value, quint32 salt)
{
    // The arithmetic relies on unsigned wraparound. Each step can be undone, so under one salt two
    // issues never share a result.
    value = (value ^ salt) * 2654435761u;
    value ^= value >> 15;
    value *= 2246822519u;
    return value ^ (value >> 13);
}

int numberInYear(const Draw &draw)
{
    return QStringView(draw.issue).right(3).toInt();
}

DrawFigures drawFigures(const Draw &draw)
{
    const quint32 issue = draw.issue.toUInt();
    // The salts are those the notice has always used: figures once served
    // stay the same.
    const auto figure = [issue](quint32 salt, quint32 low, quint32 span) {
        // Gives low up to low + span - 1: sales run from 300,000,000 to 399,999,999.
        return qint64(low) + scramble(issue, salt) % span;
    };

    DrawFigures figures;
    figures.tiers = {
        { scramble(issue, 1) % 12, figure(2, 5'000'000, 5'000'000) },
        { figure(3, 50, 200), figure(4, 100'000, 300'000) },
        { figure(5, 500, 2'000), 3000 },
        { figure(6, 20'000, 80'000), 200 },
        { figure(7, 400'000, 1'000'000), 10 },
        { figure(8, 4'000'000, 6'000'000), 5 },
    };
    if (draw.year() >= seventhTierYear)
        figures.tiers.append({ figure(11, 8'000'000, 6'000'000), 5 });
    figures.sales = figure(9, 300'000'000, 100'000'000);
    figures.pool = figure(10, 1'000'000'000, 2'000'000'000);

    if (draw.year() >= 2013 && draw.year() <= 2015) {
        // 2014010 ends in 0 and gets 250,000; 2014015 gets 2,000,000.
        const int lastDigit = numberInYear(draw) % 10;
        if (lastDigit == 0) {
            figures.promotion = Promotion::Added;
            figures.promotionAmount = 250'000;
        } else if (lastDigit == 5) {
            figures.promotion = Promotion::Jackpot;
            figures.promotionAmount = 2'000'000;
        }
        figures.tiers[0].amount += figures.promotionAmount;
    }

    figures.drawnOrder = draw.reds;
    // A Fisher–Yates shuffle on a copy of the reds. Six reds use salts 25 down to 21, clear of the
    // figures' 1–11.
    for (int i = int(figures.drawnOrder.size()) - 1; i > 0; --i)
        figures.drawnOrder.swapItemsAt(i, int(scramble(issue, 20 + quint32(i)) % quint32(i + 1)));
    return figures;
}

QString firstPrizeText(const DrawFigures &figures)
{
    const QString amount = QString::number(figures.tiers.at(0).amount);
    switch (figures.promotion) {
    case Promotion::Added:
        return u"%1（含加奖%2）"_s.arg(amount).arg(figures.promotionAmount);
    case Promotion::Jackpot:
        return u"%1（含派奖%2）"_s.arg(amount).arg(figures.promotionAmount);
    case Promotion::None:
        break;
    }
    return amount;
}

} // namespace ssq::site
