#include "sitenotice.h"

#include "sitefigures.h"
#include "sitepages.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

const QByteArray jsonType = "application/json;charset=UTF-8"_ba;
const QByteArray htmlType = "text/html;charset=UTF-8"_ba;

struct FaultName {
    NoticeFault fault;
    QString name;
};

const QList<FaultName> &faultNames()
{
    static const QList<FaultName> names = {
        { NoticeFault::None, u"none"_s },
        { NoticeFault::Html, u"html"_s },
        { NoticeFault::State, u"state"_s },
        { NoticeFault::CutOff, u"cut-off"_s },
        { NoticeFault::BadNumber, u"bad-number"_s },
        { NoticeFault::Forbidden, u"forbidden"_s },
        { NoticeFault::Conflict, u"conflict"_s },
        { NoticeFault::Oversize, u"oversize"_s },
        { NoticeFault::Blocked, u"blocked"_s },
        { NoticeFault::RateLimit, u"rate-limit"_s },
        { NoticeFault::Empty, u"empty"_s },
        { NoticeFault::Challenge, u"challenge"_s },
        { NoticeFault::Slow, u"slow"_s },
        { NoticeFault::SkipPage, u"skip-page"_s },
        { NoticeFault::ShortPages, u"short-pages"_s },
        { NoticeFault::NoSuchIssue, u"no-such-issue"_s },
    };
    return names;
}

QString weekday(const QDate &day)
{
    static const QStringList names = { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s, u"日"_s };
    return day.isValid() ? names.at(day.dayOfWeek() - 1) : QString();
}

QJsonObject grade(int type, const QString &winners, const QString &amount)
{
    return QJsonObject { { u"type"_s, type }, { u"typenum"_s, winners }, { u"typemoney"_s, amount } };
}

QString number(qint64 value)
{
    return QString::number(value);
}

// The keys of a promotion's extra prizes, 2021–2023: filled during the
// promotion (draws 041–050), empty otherwise.
void addPromotionKeys(QJsonObject &object, const Draw &draw, const DrawFigures &figures)
{
    const int n = numberInYear(draw);
    const bool promoted = n >= 41 && n <= 50;
    const quint32 issue = draw.issue.toUInt();
    object.insert(u"zj1"_s, promoted ? number(figures.tiers.at(0).winners) : QString());
    object.insert(u"mj1"_s, promoted ? number(1'000'000 + scramble(issue, 14) % 4'000'000) : QString());
    object.insert(u"zj6"_s, promoted ? number(figures.tiers.at(5).winners / 3) : QString());
    object.insert(u"mj6"_s, promoted ? u"5"_s : QString());
}

// The keys of the rules of 2026, mostly empty.
void addRuleKeys(QJsonObject &object, const Draw &draw)
{
    const int n = numberInYear(draw);
    const quint32 issue = draw.issue.toUInt();
    const bool lucky = n % 25 == 0;
    object.insert(u"specialRuleInfo"_s, QString());
    object.insert(u"prizeSpecialInfo"_s, QString());
    object.insert(u"fyjCount"_s, lucky ? number(1 + scramble(issue, 15) % 20) : QString());
    object.insert(u"fyjMoney"_s, lucky ? number(100'000 + scramble(issue, 16) % 400'000) : QString());
    if (n % 40 == 0) {
        const int blue = draw.blue.toInt() % 16 + 1; // never the draw's own blue
        object.insert(u"blue2"_s, u"%1"_s.arg(blue, 2, 10, QChar(u'0')));
    }
}

QJsonObject drawObject(const Draw &draw)
{
    const DrawFigures figures = drawFigures(draw);
    const QList<TierFigures> &tiers = figures.tiers;
    QJsonArray grades;
    for (int t = 0; t < 6; ++t) {
        grades.append(grade(t + 1, number(tiers.at(t).winners),
            t == 0 ? firstPrizeText(figures) : number(tiers.at(t).amount)));
    }
    if (tiers.size() > 6)
        grades.append(grade(7, number(tiers.at(6).winners), number(tiers.at(6).amount)));
    else
        grades.append(grade(7, QString(), QString()));

    const QDate day = QDate::fromString(draw.date, Qt::ISODate);
    const qint64 firstWinners = tiers.at(0).winners;
    QJsonObject object {
        { u"name"_s, u"双色球"_s },
        { u"code"_s, draw.issue },
        { u"date"_s, u"%1(%2)"_s.arg(draw.date, weekday(day)) },
        { u"week"_s, weekday(day) },
        { u"red"_s, draw.reds.join(u',') },
        { u"blue"_s, draw.blue },
        { u"sales"_s, number(figures.sales) },
        { u"poolmoney"_s, number(figures.pool) },
        { u"content"_s, firstWinners == 0 ? QString() : u"广东%1注,共%1注。"_s.arg(firstWinners) },
        { u"prizegrades"_s, grades },
    };
    if (draw.year() >= 2021 && draw.year() <= 2023)
        addPromotionKeys(object, draw, figures);
    if (draw.year() >= seventhTierYear)
        addRuleKeys(object, draw);
    return object;
}

// The value of a key that must be a whole number above 0: 0 when the key is
// absent, -1 when its value is anything else.
qint64 positiveKey(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key))
        return 0;
    bool ok = false;
    const qint64 value = query.queryItemValue(key).toLongLong(&ok);
    return ok && value > 0 ? value : -1;
}

// The envelope in the service's own key order (a QJsonObject would sort
// the keys): {"state":…,"message":…,"result":[…]}.
// The service tells how many draws the whole query holds beside its page.
QByteArray envelope(int state, const QString &message, const QJsonArray &result, qint64 total = -1)
{
    QByteArray quoted = QJsonDocument(QJsonArray { message }).toJson(QJsonDocument::Compact);
    quoted = quoted.mid(1, quoted.size() - 2);
    return "{\"state\":" + QByteArray::number(state) + ",\"message\":" + quoted
        + (total >= 0 ? ",\"total\":" + QByteArray::number(total) : QByteArray())
        + ",\"result\":" + QJsonDocument(result).toJson(QJsonDocument::Compact) + '}';
}

QByteArray stateAnswer(int state, const QString &message)
{
    return envelope(state, message, QJsonArray());
}

QString htmlPage(const QString &title, const QString &text)
{
    return uR"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>%1</title></head>
<body><h1>%1</h1><p>%2</p></body></html>
)"_s.arg(title, text);
}

} // namespace

QStringList noticeFaultNames()
{
    QStringList names;
    for (const FaultName &entry : faultNames())
        names.append(entry.name);
    return names;
}

std::optional<NoticeFault> noticeFaultFromName(QStringView name)
{
    for (const FaultName &entry : faultNames()) {
        if (entry.name == name)
            return entry.fault;
    }
    return std::nullopt;
}

SourceFault sharedFault(NoticeFault fault)
{
    switch (fault) {
    case NoticeFault::Forbidden:
        return SourceFault::Forbidden;
    case NoticeFault::Blocked:
        return SourceFault::Blocked;
    case NoticeFault::RateLimit:
        return SourceFault::RateLimit;
    case NoticeFault::Empty:
        return SourceFault::Empty;
    case NoticeFault::Challenge:
        return SourceFault::Challenge;
    case NoticeFault::Slow:
        return SourceFault::Slow;
    default:
        return SourceFault::None;
    }
}

SiteAnswer drawNoticeAnswer(const QList<Draw> &draws, const QUrlQuery &query, NoticeFault fault, int pageCap)
{
    if (query.queryItemValue(u"name"_s) != u"ssq")
        return { 404, "text/html; charset=gbk"_ba, toGbk(notFoundPage()), {} };
    if (std::optional<SiteAnswer> refusal = sourceFaultAnswer(sharedFault(fault), jsonType))
        return *refusal;
    switch (fault) {
    case NoticeFault::Html:
        return { 200, htmlType,
            htmlPage(u"安全验证"_s, u"请在浏览器中打开本页，完成验证后继续访问。"_s).toUtf8(), {} };
    case NoticeFault::State:
        return { 200, jsonType, stateAnswer(1, u"系统繁忙，请稍后再试"_s), {} };
    default:
        break;
    }

    const qint64 count = positiveKey(query, u"issueCount"_s);
    const qint64 start = positiveKey(query, u"issueStart"_s);
    const qint64 end = positiveKey(query, u"issueEnd"_s);
    qint64 pageNo = positiveKey(query, u"pageNo"_s);
    const qint64 pageSize = positiveKey(query, u"pageSize"_s);
    if (count < 0 || start < 0 || end < 0 || pageNo < 0 || pageSize < 0)
        return { 200, jsonType, stateAnswer(1, u"参数错误"_s), {} };
    if (fault == NoticeFault::NoSuchIssue && start > 0
        && std::none_of(draws.cbegin(), draws.cend(),
            [start](const Draw &draw) { return draw.issue.toLongLong() == start; }))
        return { 200, jsonType, stateAnswer(1, u"期号不存在"_s), {} };

    QList<const Draw *> chosen; // newest first
    for (qsizetype i = draws.size() - 1; i >= 0; --i) {
        const qint64 issue = draws.at(i).issue.toLongLong();
        if (count > 0 || ((start == 0 || issue >= start) && (end == 0 || issue <= end)))
            chosen.append(&draws.at(i));
    }
    if (count > 0)
        chosen = chosen.mid(0, qsizetype(std::min<qint64>(count, chosen.size())));
    const qsizetype total = chosen.size();
    if (pageNo > 0 || pageSize > 0) {
        const qint64 cap = fault == NoticeFault::ShortPages ? std::min(pageCap, shortPageSize) : pageCap;
        const qint64 size = std::min<qint64>(pageSize > 0 ? pageSize : 30, std::max<qint64>(cap, 1));
        if (fault == NoticeFault::SkipPage && pageNo == 2)
            pageNo = 3;
        const qint64 from = (std::max<qint64>(pageNo, 1) - 1) * size;
        chosen = from < chosen.size()
            ? chosen.mid(qsizetype(from), qsizetype(std::min<qint64>(size, chosen.size() - from)))
            : QList<const Draw *>();
    }

    // A service that sends the draw before the range too, with another
    // blue than the one it once announced.
    std::optional<Draw> amended;
    if (fault == NoticeFault::Conflict && start > 0) {
        for (const Draw &draw : draws) {
            if (draw.issue.toLongLong() < start)
                amended = draw;
        }
        if (amended) {
            amended->blue = u"%1"_s.arg(amended->blue.toInt() % 16 + 1, 2, 10, QChar(u'0'));
            chosen.append(&*amended);
        }
    } else if (fault == NoticeFault::Conflict && count > 0 && !chosen.isEmpty()) {
        // The newest N: the oldest of them, which a client holds, amended.
        amended = *chosen.constLast();
        amended->blue = u"%1"_s.arg(amended->blue.toInt() % 16 + 1, 2, 10, QChar(u'0'));
        chosen.last() = &*amended;
    }

    QJsonArray result;
    for (const Draw *draw : std::as_const(chosen))
        result.append(drawObject(*draw));

    if (fault == NoticeFault::BadNumber && !result.isEmpty()) {
        QJsonObject first = result.first().toObject();
        QStringList reds = first.value(u"red"_s).toString().split(u',');
        reds.last() = u"34"_s;
        first.insert(u"red"_s, reds.join(u','));
        result.replace(0, first);
    }
    QByteArray body = result.isEmpty() ? stateAnswer(1, u"查询失败，没有查到数据"_s)
                                       : envelope(0, u"查询成功"_s, result, qint64(total));
    if (fault == NoticeFault::CutOff)
        body.truncate(body.size() / 2);
    if (fault == NoticeFault::Oversize) // whitespace a JSON reader skips
        body.append(QByteArray(oversizeBytes, ' '));
    return { 200, jsonType, body, {} };
}

} // namespace ssq::site
