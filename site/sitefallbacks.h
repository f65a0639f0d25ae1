#pragma once

#include "sitefaults.h"
#include "sitehistory.h"

#include <QList>
#include <QStringView>

class QUrlQuery;

// The sources the program falls back on when the official notice fails, as
// the stand-in site plays them. Their figures come from the site's recipe
// (sitefigures.h), so 中彩网 agrees with the official notice on every
// draw; 500彩票网 and 17500 each slip on one field of a few draws, as the
// real ones do (they disagree on a handful of fields in over a thousand
// draws):
//   - 500彩票网's sales are 100 yuan short on draws numbered 133 of odd years;
//   - 17500's second prize is 1 yuan more on draws numbered 077 of even years.
namespace ssq::site {

// 500彩票网's history table, HTML:
//
//     /ssq/history/newinc/history.php?start=26001&end=26010   five-digit issues, both included
//     /ssq/history/newinc/history.php?limit=30                the newest N
//
// Without start, end and limit, the newest 30. One <tr class="t_tr1"> per
// draw inside <tbody id="tdata">, newest first; the cells: an HTML comment,
// the five-digit issue, six reds (class t_cfont2), the blue (t_cfont4), the
// 快乐星期天 number (t_cfont4, &nbsp; but for Sunday draws of 2009), the pool,
// the first prize's winners and amount, the second prize's, the sales
// (amounts with thousands commas) and the date. A key that is not a
// five-digit issue (start, end) or a whole number above 0 (limit) gives the
// page with an empty table.
inline constexpr QStringView fiveHundredPath = u"/ssq/history/newinc/history.php";
inline constexpr int fiveHundredDefaultRows = 30;
enum class PageCharset { Utf8, Gb2312 };
SiteAnswer fiveHundredAnswer(const QList<Draw> &draws, const QUrlQuery &query, PageCharset charset);

// 中彩网's draw service, JSON (or JSONP with callback=NAME):
//
//     /port/client_json.php?transactionType=10001001&lotteryId=1&issueCount=N&type=0&pageNum=1&pageSize=N
//
// {"resCode":"000000","message":"查询成功","data":[…]}, the newest issueCount
// draws (30 without the key), newest first, then page pageNum (from 1) of
// pageSize of them when pageSize is given. Every value is a string. Another
// transactionType or lotteryId, or a count that is not a whole number above
// 0, gets resCode 100001 with no data.
inline constexpr QStringView zhcwPath = u"/port/client_json.php";
inline constexpr int zhcwDefaultCount = 30;
SiteAnswer zhcwAnswer(const QList<Draw> &draws, const QUrlQuery &query);

// 17500's whole history as text, oldest first, ASCII, lines ended by LF but
// the last, which ends the file. A line's fields, one space apart: issue,
// date, the six reds in order, the blue, the six reds as drawn, sales, pool,
// then the winners and amount of each tier: 29 fields, 31 from 2026 on (a
// seventh tier).
inline constexpr QStringView text17500Path = u"/ssq_asc.txt";
SiteAnswer text17500Answer(const QList<Draw> &draws);

} // namespace ssq::site
