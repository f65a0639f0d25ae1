#include "sitepages.h"

#include <QDate>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

// Class names and colours below are chosen so that none of them forms one
// of the four marker texts except where a field follows.
const QString pageHead = uR"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="gbk">
<title>%1</title>
<style type="text/css">
body { margin: 0; font-family: "SimSun", sans-serif; font-size: 14px; background: #F3F7FA; color: #333; }
.top { background: #0075A9; color: #FFF; padding: 10px 20px; }
.top a { color: #FFF; text-decoration: none; margin-right: 16px; }
.main { width: 760px; margin: 16px auto; background: #FFF; padding: 12px 20px; }
h1 { font-size: 20px; color: #0075A9; }
table.kj { width: 100%; border-collapse: collapse; }
table.kj th { background: #DDEEF7; }
table.kj th, table.kj td { border: 1px solid #B7D4E4; padding: 4px 6px; text-align: center; }
.STYLE13 { color: #E4393C; font-weight: bold; }
.STYLE12 { color: #1C6FC8; font-weight: bold; }
.years a { margin-right: 8px; }
.foot { color: #888; font-size: 12px; text-align: center; padding: 12px; }
</style>
</head>
<body>
<div class="top"><a href="/zs/gonggao.php?type=ssq">双色球开奖公告</a><a href="/soft/?40239">手机版下载</a></div>
<div class="main">
)"_s;

const QString pageFoot = uR"(</div>
<div class="foot">开奖结果以官方公告为准，本站数据仅供参考。</div>
</body>
</html>
)"_s;

const QString tableHead = uR"(<table class="kj">
<tr><th>期号</th><th>开奖日期</th><th>星期</th><th>红球号码</th><th>蓝球</th><th>类型</th></tr>
)"_s;

QString weekdayName(const QString &date)
{
    static const QStringList names = { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s, u"日"_s };
    const QDate day = QDate::fromString(date, Qt::ISODate);
    return day.isValid() ? names.at(day.dayOfWeek() - 1) : QString();
}

QString drawRow(const Draw &draw, int row)
{
    return uR"(<tr class="%1"><td class="qh_end"> %2</td><td bgcolor="#BDE9FD">%3</td><td>%4</td>)"
           uR"(<td class="STYLE13">%5</td><td class="STYLE12">%6</td><td>双色球</td></tr>
)"_s.arg(row % 2 ? u"odd"_s : u"even"_s, draw.issue, draw.date, weekdayName(draw.date),
               draw.reds.join(u"&nbsp;"_s), draw.blue);
}

QString yearLinks(const QList<Draw> &draws)
{
    if (draws.isEmpty())
        return {};
    QString links = u"<p class=\"years\">按年份查看："_s;
    const int first = draws.constFirst().year();
    const int last = draws.constLast().year();
    for (int year = std::min(first, last); year <= std::max(first, last); ++year)
        links += u"<a href=\"/zs/gonggao.php?type=ssq&amp;year=%1\">%1</a>"_s.arg(year);
    return links + u"</p>\n"_s;
}

QString page(const QString &title, const QString &body)
{
    return pageHead.arg(title) + body + pageFoot;
}

} // namespace

QString announcementPage(const QList<Draw> &draws)
{
    const qsizetype shown = std::min<qsizetype>(announcementDrawCount, draws.size());
    QString body
        = u"<h1>双色球开奖公告</h1>\n<p>最近 %1 期开奖号码，最新一期排在最前。每周二、四、日晚开奖。</p>\n"_s
              .arg(shown);
    body += tableHead;
    for (qsizetype i = 0; i < shown; ++i)
        body += drawRow(draws.at(draws.size() - 1 - i), int(i));
    body += u"</table>\n"_s;
    body += yearLinks(draws);
    return page(u"双色球开奖公告"_s, body);
}

QString yearPage(const QList<Draw> &draws, int year)
{
    QString rows;
    int count = 0;
    for (const Draw &draw : draws) {
        if (draw.year() == year)
            rows += drawRow(draw, count++);
    }

    QString body = u"<h1>双色球 %1 年开奖结果</h1>\n"_s.arg(year);
    if (count == 0) {
        body += u"<p>该年度暂无开奖记录。</p>\n"_s;
    } else {
        body += u"<p>共 %1 期，按开奖先后排列。</p>\n"_s.arg(count);
        body += tableHead + rows + u"</table>\n"_s;
    }
    body += yearLinks(draws);
    return page(u"双色球 %1 年开奖结果"_s.arg(year), body);
}

QString downloadPage()
{
    return page(u"Quenzo-双色球 安卓版下载"_s, uR"(<h1>Quenzo-双色球 安卓版</h1>
<p>安卓版本 2.1 的安装包将放在本页供下载。</p>
<p>用手机扫描程序帮助页上的二维码即可打开本页。</p>
<p>Windows 版本 2.0 请在程序的帮助页点击检查更新。</p>
)"_s);
}

QString notFoundPage()
{
    return page(u"页面不存在"_s, u"<h1>404</h1>\n<p>您访问的页面不存在。</p>\n"_s);
}

QByteArray toGbk(const QString &page)
{
    QStringEncoder gbk("GBK");
    return gbk(page);
}

QByteArray historyTextFile(const QList<Draw> &draws)
{
    QString text = u"期号 开奖日期 红球 蓝球\n"_s;
    for (const Draw &draw : draws)
        text += u"%1 %2 %3 %4\n"_s.arg(draw.issue, draw.date, draw.reds.join(u' '), draw.blue);
    return text.toUtf8();
}

} // namespace ssq::site
