#include "sitefallbacks.h"

#include "sitefigures.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

// Figures as one source lists them: the recipe's, with that source's slip.
DrawFigures fiveHundredFigures(const Draw &draw)
{
    DrawFigures figures = drawFigures(draw);
    // The slip goes into this local copy, so the other sources, which call drawFigures themselves,
    // do not see it. 2025133 comes out 100 short, 2024133 does not.
    if (draw.year() % 2 == 1 && numberInYear(draw) == 133)
        figures.sales -= 100;
    return figures;
}

DrawFigures text17500Figures(const Draw &draw)
{
    DrawFigures figures = drawFigures(draw);
    // tiers counts from 0, so index 1 is the second prize. 2024077 passes the test, 2025077 does
    // not.
    if (draw.year() % 2 == 0 && numberInYear(draw) == 77)
        figures.tiers[1].amount += 1;
    return figures;
}

// 1234567 as "1,234,567".
QString withCommas(qint64 value)
{
    QString digits = QString::number(value);
    // Commas go in from the right, so the positions still to come on the left do not shift:
    // 1234567 becomes 1234,567 at 4, then 1,234,567 at 1. Stopping before 0 keeps 123 from
    // becoming ,123.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

// --- 500彩票网 -----------------------------------------------------------

// "26010" as 2026010, or 0 when the text is not five digits.
qint64 fiveDigitIssue(const QString &text)
{
    static const QRegularExpression form(u"^[0-9]{5}$"_s);
    // 0 can stand for bad text because even 00000 gives 2000000; fiveHundredRows tests for it
    // before comparing issues.
    return form.match(text).hasMatch() ? 2'000'000 + text.toLongLong() : 0;
}

QString happySunday(const Draw &draw)
{
    const QDate day = QDate::fromString(draw.date, Qt::ISODate);
    if (draw.year() != 2009 || day.dayOfWeek() != Qt::Sunday)
        return u"&nbsp;"_s;
    // The remainder is taken while the number is still unsigned, so it lies in 0–15 and the result
    // in 01–16. No figure in drawFigures uses salt 30, which keeps this number independent of
    // them.
    return twoDigits(1 + int(scramble(draw.issue.toUInt(), 30) % 16));
}

QString tableRow(const Draw &draw)
{
    const DrawFigures figures = fiveHundredFigures(draw);
    // Subtracting drops the century, and the width of 5 puts back the zeros lost with it: 2003001
    // gives 3001, written 03001.
    QString row = u"<tr class=\"t_tr1\"><!--<td>2</td>--><td>%1</td>"_s.arg(
        draw.issue.toLongLong() - 2'000'000, 5, 10, QChar(u'0'));
    for (const QString &red : draw.reds)
        row += u"<td class=\"t_cfont2\">%1</td>"_s.arg(red);
    row += u"<td class=\"t_cfont4\">%1</td>"_s.arg(draw.blue);
    row += u"<td class=\"t_cfont4\">%1</td>"_s.arg(happySunday(draw));
    // These seven cells follow the column order of the header rows in fiveHundredPage; a change to
    // one needs the same change in the other.
    const QStringList cells = { withCommas(figures.pool), QString::number(figures.tiers.at(0).winners),
        withCommas(figures.tiers.at(0).amount), QString::number(figures.tiers.at(1).winners),
        withCommas(figures.tiers.at(1).amount), withCommas(figures.sales), draw.date };
    for (const QString &cell : cells)
        row += u"<td>%1</td>"_s.arg(cell);
    return row + u"</tr>\n"_s;
}

// The draws a query asks for, newest first; empty for a key that cannot be.
QList<const Draw *> fiveHundredRows(const QList<Draw> &draws, const QUrlQuery &query)
{
    const bool ranged = query.hasQueryItem(u"start"_s) || query.hasQueryItem(u"end"_s);
    // A missing bound is replaced by one wide enough for every issue five digits can write, so
    // start alone or end alone leaves the other side open. A key that is present but malformed
    // gives 0 and, further down, no rows.
    const qint64 start
        = query.hasQueryItem(u"start"_s) ? fiveDigitIssue(query.queryItemValue(u"start"_s)) : 1;
    const qint64 end
        = query.hasQueryItem(u"end"_s) ? fiveDigitIssue(query.queryItemValue(u"end"_s)) : 2'099'999;
    // A range lifts the default of 30, and an explicit limit then caps either case: start=26001
    // with limit=5 gives the newest five draws from 2026001 on, not the first five.
    qint64 limit = ranged ? draws.size() : fiveHundredDefaultRows;
    if (query.hasQueryItem(u"limit"_s)) {
        bool ok = false;
        limit = query.queryItemValue(u"limit"_s).toLongLong(&ok);
        if (!ok)
            limit = 0;
    }
    QList<const Draw *> rows;
    if (start == 0 || end == 0)
        return rows;
    // A limit of 0 or below ends the loop before its first turn, which is how a bad limit gives an
    // empty table. The rows point into draws, so they hold only while that list lives unchanged.
    for (qsizetype i = draws.size() - 1; i >= 0 && rows.size() < limit; --i) {
        const qint64 issue = draws.at(i).issue.toLongLong();
        if (issue >= start && issue <= end)
            rows.append(&draws.at(i));
    }
    return rows;
}

// arg() fills %1 with the charset, %2 and %3 with the start and end typed in, and %4 with the
// rows. The percent sign in the table's width stays as it is because no digit follows it; new CSS
// or script with a percent sign before a digit would be taken for a place marker.
const QString fiveHundredPage
    = uR"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=%1" />
<title>双色球历史开奖数据_双色球开奖结果查询-500彩票网</title>
<meta name="keywords" content="双色球历史数据,双色球开奖结果,双色球开奖号码" />
<meta name="description" content="500彩票网提供双色球历史开奖数据查询，包括开奖号码、奖池金额、中奖注数、销售额等。" />
<link href="/ssq/history/css/history.css" rel="stylesheet" type="text/css" />
<style type="text/css">
body { margin: 0; font: 12px/1.6 "宋体", Arial, sans-serif; color: #333; }
.wrap { width: 980px; margin: 0 auto; }
.t_tr1 td { border-bottom: 1px solid #E5E5E5; text-align: center; }
.t_cfont2 { color: #F00; }
.t_cfont4 { color: #00F; }
</style>
<script type="text/javascript">
function checkForm(form) {
    if (!/^[0-9]{5}$/.test(form.start.value) || !/^[0-9]{5}$/.test(form.end.value)) {
        alert("请输入 5 位期号，例如 03001");
        return false;
    }
    return true;
}
</script>
</head>
<body>
<div class="top_nav"><div class="wrap"><a href="/">500彩票网首页</a> | <a href="/ssq/">双色球</a> | <a href="/ssq/history/">历史数据</a></div></div>
<div class="wrap">
<div class="chart_title"><h2>双色球历史开奖数据</h2></div>
<form id="searchForm" action="/ssq/history/newinc/history.php" method="get" onsubmit="return checkForm(this);">
<span>从</span><input type="text" name="start" value="%2" size="6" />
<span>期到</span><input type="text" name="end" value="%3" size="6" />
<span>期</span><input type="submit" value="查询" />
<a href="/ssq/history/newinc/history.php?limit=30">最近30期</a>
<a href="/ssq/history/newinc/history.php?limit=50">最近50期</a>
<a href="/ssq/history/newinc/history.php?limit=100">最近100期</a>
</form>
<table width="100%" border="0" cellpadding="0" cellspacing="0" class="chart_table">
<thead>
<tr class="th_1"><td rowspan="2">期号</td><td colspan="7">中奖号码</td><td rowspan="2">快乐星期天</td><td rowspan="2">奖池奖金(元)</td><td colspan="2">一等奖</td><td colspan="2">二等奖</td><td rowspan="2">总投注额(元)</td><td rowspan="2">开奖日期</td></tr>
<tr class="th_2"><td colspan="6">红球</td><td>蓝球</td><td>注数</td><td>奖金(元)</td><td>注数</td><td>奖金(元)</td></tr>
</thead>
<tbody id="tdata">
%4</tbody>
</table>
<p class="tips">注：本数据仅供参考，开奖结果以中国福利彩票发行管理中心公布的为准。</p>
</div>
<div class="footer"><div class="wrap">Copyright &copy; 500彩票网 版权所有</div></div>
</body>
</html>
)"_s;

// --- 中彩网 --------------------------------------------------------------

QString weekName(const QString &date)
{
    static const QStringList names
        = { u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s, u"星期六"_s, u"星期日"_s };
    const QDate day = QDate::fromString(date, Qt::ISODate);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus 1. It is 0 for an
    // invalid date, which would index before the list, so such a date gives an empty name instead.
    return day.isValid() ? names.at(day.dayOfWeek() - 1) : QString();
}

QJsonObject zhcwDraw(const Draw &draw)
{
    const DrawFigures figures = drawFigures(draw);
    QJsonArray details;
    for (qsizetype t = 0; t < figures.tiers.size(); ++t) {
        const QJsonObject winner {
            { u"remark"_s, QString() },
            { u"awardNum"_s, QString::number(figures.tiers.at(t).winners) },
            { u"awardMoney"_s, QString::number(figures.tiers.at(t).amount) },
        };
        // awardEtc is the tier's number counted from 1, and the loop follows the size of tiers, so
        // draws from 2026 on get a seventh entry without a case of their own.
        details.append(
            QJsonObject { { u"awardEtc"_s, QString::number(t + 1) }, { u"baseBetWinner"_s, winner } });
    }
    return QJsonObject {
        { u"issue"_s, draw.issue },
        { u"openTime"_s, draw.date },
        { u"frontWinningNum"_s, draw.reds.join(u' ') },
        { u"backWinningNum"_s, draw.blue },
        { u"seqFrontWinningNum"_s, figures.drawnOrder.join(u' ') },
        { u"saleMoney"_s, QString::number(figures.sales) },
        { u"prizePoolMoney"_s, QString::number(figures.pool) },
        { u"week"_s, weekName(draw.date) },
        { u"winnerDetails"_s, details },
    };
}

// The envelope in the service's own key order (a QJsonObject would sort
// the keys): {"resCode":…,"message":…,"data":[…]}.
QByteArray zhcwJson(const QString &resCode, const QString &message, const QJsonArray &data)
{
    // A QJsonDocument holds an array or an object, not a bare string. The text is therefore
    // serialized as a list of one, which does the escaping, and the two brackets are cut off.
    const auto quoted = [](const QString &text) {
        const QByteArray list = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
        return list.mid(1, list.size() - 2);
    };
    return "{\"resCode\":" + quoted(resCode) + ",\"message\":" + quoted(message)
        + ",\"data\":" + QJsonDocument(data).toJson(QJsonDocument::Compact) + '}';
}

// A count key: its value, `absent` without it, 0 when it is not a whole
// number above 0.
qint64 countKey(const QUrlQuery &query, const QString &key, qint64 absent)
{
    if (!query.hasQueryItem(key))
        return absent;
    bool ok = false;
    const qint64 value = query.queryItemValue(key).toLongLong(&ok);
    // Text, fractions, negative numbers and values too big for 64 bits all end as 0, so zhcwAnswer
    // needs one test per key.
    return ok && value > 0 ? value : 0;
}

} // namespace

SiteAnswer fiveHundredAnswer(const QList<Draw> &draws, const QUrlQuery &query, PageCharset charset)
{
    QString rows;
    for (const Draw *draw : fiveHundredRows(draws, query))
        rows += tableRow(*draw);
    const bool gb2312 = charset == PageCharset::Gb2312;
    // All four values go in with one arg() call, which does not scan inserted text again: a start
    // of "%4" is shown as typed. Chained calls would replace it with the rows. The escaping keeps
    // typed quotes from ending the value attribute.
    const QString page = fiveHundredPage.arg(gb2312 ? u"gb2312"_s : u"utf-8"_s,
        query.queryItemValue(u"start"_s).toHtmlEscaped(), query.queryItemValue(u"end"_s).toHtmlEscaped(),
        rows);
    if (gb2312) {
        QStringEncoder encoder("GB2312");
        return { 200, "text/html; charset=gb2312"_ba, encoder(page), {} };
    }
    return { 200, "text/html; charset=utf-8"_ba, page.toUtf8(), {} };
}

SiteAnswer zhcwAnswer(const QList<Draw> &draws, const QUrlQuery &query)
{
    const QByteArray jsonType = "application/json;charset=UTF-8"_ba;
    static const QRegularExpression callbackForm(u"^[A-Za-z_$][A-Za-z0-9_$.]{0,63}$"_s);
    const QString callback = query.queryItemValue(u"callback"_s);
    const qint64 count = countKey(query, u"issueCount"_s, zhcwDefaultCount);
    const qint64 pageNum = countKey(query, u"pageNum"_s, 1);
    // Without pageSize a page is as long as the whole count, so the first page holds everything
    // asked for and a second one is empty.
    const qint64 pageSize = countKey(query, u"pageSize"_s, count);
    if (query.queryItemValue(u"transactionType"_s) != u"10001001"
        || query.queryItemValue(u"lotteryId"_s) != u"1" || count == 0 || pageNum == 0 || pageSize == 0
        || (query.hasQueryItem(u"callback"_s) && !callbackForm.match(callback).hasMatch()))
        return { 200, jsonType, zhcwJson(u"100001"_s, u"参数错误"_s, QJsonArray()), {} };

    // Capping at the number of draws keeps the index below from going under 0 when more are asked
    // for than exist.
    const qint64 newest = std::min<qint64>(count, draws.size());
    const qint64 from = (pageNum - 1) * pageSize;
    QJsonArray data;
    // Here i counts back from the newest draw. With issueCount=30, pageNum=2 and pageSize=10 it
    // runs from 10 to 19, the eleventh to the twentieth newest. A page past the end leaves data
    // empty but still reports success.
    for (qint64 i = from; i < std::min(newest, from + pageSize); ++i)
        data.append(zhcwDraw(draws.at(draws.size() - 1 - qsizetype(i))));
    const QByteArray json = zhcwJson(u"000000"_s, u"查询成功"_s, data);
    if (!query.hasQueryItem(u"callback"_s))
        return { 200, jsonType, json, {} };
    // callbackForm lets through ASCII characters only, so toLatin1() loses nothing of the name.
    return { 200, "application/javascript;charset=UTF-8"_ba, callback.toLatin1() + '(' + json + ')', {} };
}

SiteAnswer text17500Answer(const QList<Draw> &draws)
{
    QByteArray text;
    for (const Draw &draw : draws) {
        const DrawFigures figures = text17500Figures(draw);
        QStringList fields = { draw.issue, draw.date };
        fields += draw.reds;
        fields.append(draw.blue);
        fields += figures.drawnOrder;
        fields += { QString::number(figures.sales), QString::number(figures.pool) };
        for (const TierFigures &tier : figures.tiers)
            fields += { QString::number(tier.winners), QString::number(tier.amount) };
        // The break goes before each line but the first, so the text does not end in one. No draws
        // give an empty body.
        if (!text.isEmpty())
            text += '\n';
        text += fields.join(u' ').toLatin1();
    }
    return { 200, "text/plain"_ba, text, {} };
}

} // namespace ssq::site
