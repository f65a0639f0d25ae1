#include "sitenotice.h"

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
    };
    return names;
}

QString weekday(const QDate &day)
{
    static const QStringList names = { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s, u"日"_s };
    return day.isValid() ? names.at(day.dayOfWeek() - 1) : QString();
}

// A fixed scramble of the issue, so that every draw has its own figures.
quint32 scramble(quint32 value, quint32 salt)
{
    value = (value ^ salt) * 2654435761u;
    value ^= value >> 15;
    value *= 2246822519u;
    return value ^ (value >> 13);
}

QJsonObject grade(int type, const QString &winners, const QString &amount)
{
    return QJsonObject { { u"type"_s, type }, { u"typenum"_s, winners }, { u"typemoney"_s, amount } };
}

QJsonObject drawObject(const Draw &draw)
{
    const quint32 issue = draw.issue.toUInt();
    const auto figure = [issue](quint32 salt, quint32 low, quint32 span) {
        return QString::number(quint64(low) + scramble(issue, salt) % span);
    };
    const quint32 firstWinners = scramble(issue, 1) % 12;

    QJsonArray grades;
    grades.append(grade(1, QString::number(firstWinners), figure(2, 5'000'000, 5'000'000)));
    grades.append(grade(2, figure(3, 50, 200), figure(4, 100'000, 300'000)));
    grades.append(grade(3, figure(5, 500, 2'000), u"3000"_s));
    grades.append(grade(4, figure(6, 20'000, 80'000), u"200"_s));
    grades.append(grade(5, figure(7, 400'000, 1'000'000), u"10"_s));
    grades.append(grade(6, figure(8, 4'000'000, 6'000'000), u"5"_s));
    grades.append(grade(7, QString(), QString()));

    const QDate day = QDate::fromString(draw.date, Qt::ISODate);
    QString red = draw.reds.join(u',');
    return QJsonObject {
        { u"name"_s, u"双色球"_s },
        { u"code"_s, draw.issue },
        { u"date"_s, u"%1(%2)"_s.arg(draw.date, weekday(day)) },
        { u"week"_s, weekday(day) },
        { u"red"_s, red },
        { u"blue"_s, draw.blue },
        { u"sales"_s, figure(9, 300'000'000, 100'000'000) },
        { u"poolmoney"_s, figure(10, 1'000'000'000, 2'000'000'000) },
        { u"content"_s, firstWinners == 0 ? QString() : u"广东%1注,共%1注。"_s.arg(firstWinners) },
        { u"prizegrades"_s, grades },
    };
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

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray stateAnswer(int state, const QString &message)
{
    return json(
        QJsonObject { { u"state"_s, state }, { u"message"_s, message }, { u"result"_s, QJsonArray() } });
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

NoticeAnswer drawNoticeAnswer(const QList<Draw> &draws, const QUrlQuery &query, NoticeFault fault)
{
    if (query.queryItemValue(u"name"_s) != u"ssq")
        return { 404, "text/html; charset=gbk"_ba, toGbk(notFoundPage()) };
    switch (fault) {
    case NoticeFault::Html:
        return { 200, htmlType,
            htmlPage(u"安全验证"_s, u"请在浏览器中打开本页，完成验证后继续访问。"_s).toUtf8() };
    case NoticeFault::Forbidden:
        return { 403, htmlType, htmlPage(u"403 Forbidden"_s, u"您的访问被拒绝。"_s).toUtf8() };
    case NoticeFault::State:
        return { 200, jsonType, stateAnswer(1, u"系统繁忙，请稍后再试"_s) };
    default:
        break;
    }

    const qint64 count = positiveKey(query, u"issueCount"_s);
    const qint64 start = positiveKey(query, u"issueStart"_s);
    const qint64 end = positiveKey(query, u"issueEnd"_s);
    const qint64 pageNo = positiveKey(query, u"pageNo"_s);
    const qint64 pageSize = positiveKey(query, u"pageSize"_s);
    if (count < 0 || start < 0 || end < 0 || pageNo < 0 || pageSize < 0)
        return { 200, jsonType, stateAnswer(1, u"参数错误"_s) };

    QList<const Draw *> chosen; // newest first
    for (qsizetype i = draws.size() - 1; i >= 0; --i) {
        const qint64 issue = draws.at(i).issue.toLongLong();
        if ((start == 0 || issue >= start) && (end == 0 || issue <= end))
            chosen.append(&draws.at(i));
    }
    if (count > 0)
        chosen = chosen.mid(0, qsizetype(std::min<qint64>(count, chosen.size())));
    const qsizetype total = chosen.size();
    if (pageNo > 0 || pageSize > 0) {
        const qint64 size = pageSize > 0 ? pageSize : 30;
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
    QByteArray body = json(QJsonObject { { u"state"_s, 0 }, { u"message"_s, u"查询成功"_s },
        { u"total"_s, qint64(total) }, { u"result"_s, result } });
    if (fault == NoticeFault::CutOff)
        body.truncate(body.size() / 2);
    if (fault == NoticeFault::Oversize) // whitespace a JSON reader skips
        body.append(QByteArray(oversizeBytes, ' '));
    return { 200, jsonType, body };
}

} // namespace ssq::site
