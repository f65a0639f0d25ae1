#pragma once

// Small helpers shared by the tests of kept bets, the check and the backtest.

#include "bets/keptbets.h"
#include "bets/ticket.h"
#include "draws/betnumbers.h"
#include "draws/drawcalendar.h"
#include "filebytes.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ctime>
#include <optional>

namespace betsupport {

// The bet of a text in the form "01 04 16 22 26 31+04". A fixture that is not
// a bet stops the test in every build (Q_ASSERT would vanish from release
// builds, and the test would then check a default bet instead).
inline ssq::BetNumbers betOf(const QString &betText)
{
    const QStringList parts = betText.split(u'+');
    const std::optional<ssq::BetNumbers> numbers = ssq::betFromTexts(parts.at(0).split(u' '), parts.value(1));
    if (!numbers)
        qFatal("betOf: the fixture \"%s\" is not a bet", qUtf8Printable(betText));
    return *numbers;
}

// The ticket of a code such as "01 04 05 16 22 26 30 32+04"; a fixture that
// is not a ticket stops the test, as betOf does.
inline ssq::Ticket ticketOf(const QString &code, int multiple = 1)
{
    const ssq::TicketReading reading = ssq::readTicketCode(code, multiple);
    if (!reading.ticket || !reading.error.isEmpty())
        qFatal("ticketOf: the fixture \"%s\" is not a ticket: %s", qUtf8Printable(code),
            qUtf8Printable(reading.error));
    return *reading.ticket;
}

inline ssq::KeptBet keptBet(const QString &afterIssue, const QString &betText)
{
    return { afterIssue, betOf(betText), false };
}

// "2026-12-13 20:00" as a clock in China shows it.
inline QDateTime chinaTime(const QString &text)
{
    return QDateTime(QDate::fromString(text.first(10), Qt::ISODate),
        QTime::fromString(text.sliced(11), u"HH:mm"), ssq::calendar::chinaTimeZone());
}

// Puts the computer in Los Angeles for the rest of the test (POSIX form, so
// no zone data is needed), so that a rule that read the computer's clock
// instead of China's is seen, whatever zone the test runs in.
inline void putComputerOutsideChina()
{
    qputenv("TZ", "PST8PDT");
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

using testfiles::readAll;
using testfiles::writeAll;

} // namespace betsupport
