#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QStringView>

#include <optional>

// The answers every source the stand-in site plays can give instead of its
// data, as the real ones do when they turn a client away, and the names
// the command line and the tests choose them by.
namespace ssq::site {

// One answer of the site, before it is sent.
struct SiteAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Type and Content-Length
};

// Which of the sources a fault is meant for; the names are the command
// line's: "official", "500", "zhcw", "17500".
enum class Source { Official, FiveHundred, Zhcw, Text17500 };
QStringList sourceNames();
std::optional<Source> sourceFromName(QStringView name);

// "blocked": 567 with the page a firewall shows a client from outside
// mainland China ("请求已被拦截"); "forbidden": 403 with an HTML page;
// "rate-limit": 429 with Retry-After: 30; "empty": 200 with no body at all;
// "challenge": 200 with a script page that sets a cookie and reloads, no
// data; "slow": the usual answer, its head at once and then its body one byte
// at a time (SiteOptions::slowByteMs apart).
enum class SourceFault { None, Blocked, Forbidden, RateLimit, Empty, Challenge, Slow };
inline constexpr int blockedStatus = 567;
inline constexpr int retryAfterSeconds = 30;

// "none" for None, then the names above.
QStringList sourceFaultNames();
std::optional<SourceFault> sourceFaultFromName(QStringView name);

// The answer a fault gives in place of the data; `contentType` is the
// source's own, which an empty answer keeps. Nothing for None and Slow,
// which send the data.
std::optional<SiteAnswer> sourceFaultAnswer(SourceFault fault, const QByteArray &contentType);

} // namespace ssq::site
