#pragma once

#include <QList>
#include <QString>

// The places a history is brought up to date from. An update tries the
// enabled ones in the user's order until one of them has brought the
// history up to date.
namespace ssq {

enum class DrawSourceKind {
    // The lottery's own draw-notice service (history/drawnotice.h).
    Official,
    // The results site's year pages (history/resultspage.h).
    ResultsSite,
    // A text or CSV file of draws at an address the player gave, read as an
    // import reads a file (history/drawimport.h).
    PlayerUrl,
    // Other draw sites (history/fallbacksource.h), for where the official
    // notices cannot be reached: 500彩票网's table, 中彩网's JSON, 17500's
    // whole-history file.
    Table500,
    Zhcw,
    Text17500,
};

struct DrawSource {
    DrawSourceKind kind = DrawSourceKind::ResultsSite;
    // Official and the other draw sites: scheme and host
    // ("https://www.cwl.gov.cn"). ResultsSite:
    // the site's address, empty when the build names none (未设置: skipped
    // without a word). PlayerUrl: the file's whole address.
    QString address;
    bool enabled = true;

    friend bool operator==(const DrawSource &, const DrawSource &) = default;
};

// The name the user knows a source by: "官方开奖公告", "500彩票网", "中彩网",
// "17500", "开奖结果网站", or "网址 example.com" for a player's address.
QString drawSourceName(const DrawSource &source);

// What one source did in one run.
struct SourceOutcome {
    enum class Kind {
        Skipped, // not tried: no address, or an earlier source succeeded
        Failed,
        Succeeded,
    };
    DrawSource source;
    Kind kind = Kind::Skipped;
    // Failed: why, in a few plain words ("连接超时", "返回 HTTP 403").
    QString reason;
    // Succeeded: the draws it brought that the history did not hold.
    int added = 0;

    friend bool operator==(const SourceOutcome &, const SourceOutcome &) = default;
};

// What a note says of a run, given `doneText`, what the history gained
// ("新增 3 期，最新 …"): that text after the name of the source that brought
// it ("官方开奖公告：新增 3 期…"); when every source failed, each one's
// name and reason, a line each; when none could be tried, that none could.
// A run without sources (the results site alone) says `doneText` as it is.
QString sourceOutcomesText(const QList<SourceOutcome> &outcomes, const QString &doneText);

} // namespace ssq
