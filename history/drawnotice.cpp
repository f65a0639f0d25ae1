#include "history/drawnotice.h"

#include "draws/betnumbers.h"
#include "history/drawtext.h"
#include "history/resultspage.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace ssq {

namespace {

QUrl noticeUrl(const QUrl &site, const QList<std::pair<QString, QString>> &keys)
{
    QUrl url = site;
    QString path = site.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + kDrawNoticePath.toString());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), QStringLiteral("ssq"));
    for (const auto &[key, value] : keys)
        query.addQueryItem(key, value);
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

const QString kRefusedHtml = QStringLiteral("官方开奖公告拒绝了本程序的请求（返回的是网页而不是数据）");

DrawNotice refused(QString reason)
{
    DrawNotice notice;
    notice.reason = std::move(reason);
    return notice;
}

QString answerFault(const QString &what)
{
    return QStringLiteral("官方开奖公告的答复格式不对：%1").arg(what);
}

bool looksLikeHtml(QByteArrayView body, QStringView contentType)
{
    if (contentType.contains(u"html", Qt::CaseInsensitive))
        return true;
    const QByteArrayView text = body.trimmed();
    return text.startsWith('<');
}

// A whole number the service sends: a JSON number without fraction.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^53: every whole double below it is exact.
    if (!(number >= 0 && number < 9007199254740992.0) || std::floor(number) != number)
        return std::nullopt;
    return qint64(number);
}

std::optional<qint64> digitsValue(QStringView text)
{
    // 18 digits always fit a qint64.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A promotion's prize carries a note of what it includes,
// "5250000（含加奖250000）": the amount paid is the number before it.
QStringView withoutNote(QStringView text)
{
    if (!text.endsWith(u'）'))
        return text;
    const qsizetype open = text.indexOf(u"（含");
    return open > 0 ? text.left(open) : text;
}

// Reads the fields of one draw. Each returns an empty text when the field
// reads well, or what is wrong with it.
class DrawFields {
public:
    explicit DrawFields(const QJsonObject &object)
        : m_object(object)
    {
    }

    QString text(const QString &key, QString *value) const
    {
        const auto it = m_object.constFind(key);
        if (it == m_object.constEnd())
            return QStringLiteral("缺少 %1").arg(key);
        if (!it->isString())
            return QStringLiteral("%1 不是文字").arg(key);
        *value = it->toString();
        return {};
    }

    // A money or count field: digits, or empty when it does not apply. A
    // plain JSON number is taken too, should the service drop the quotes.
    QString amount(const QString &key, std::optional<qint64> *value) const
    {
        const auto it = m_object.constFind(key);
        if (it == m_object.constEnd())
            return QStringLiteral("缺少 %1").arg(key);
        return amountOf(key, *it, value);
    }

    static QString amountOf(const QString &key, const QJsonValue &field, std::optional<qint64> *value)
    {
        if (field.isString() && field.toString().isEmpty()) {
            *value = std::nullopt;
            return {};
        }
        *value = field.isString() ? digitsValue(withoutNote(field.toString())) : wholeNumber(field);
        if (!*value)
            return QStringLiteral("%1 不是整数").arg(key);
        return {};
    }

private:
    const QJsonObject &m_object;
};

// Why seven-digit issue text is no issue, or empty.
QString issueFault(const QString &code, int *issue)
{
    const std::optional<qint64> value = code.size() == 7 ? digitsValue(code) : std::nullopt;
    if (!value)
        return QStringLiteral("期号 %1 不是 7 位数字").arg(code);
    const int year = int(*value / 1000);
    if (year < kFirstDrawYear || *value % 1000 == 0)
        return QStringLiteral("期号 %1 不对").arg(code);
    *issue = int(*value);
    return {};
}

QString redsFault(const QString &text, RedSet *reds)
{
    const QStringList words = text.split(u',');
    if (words.size() != kRedsPerBet)
        return QStringLiteral("红球 %1 不是 6 个").arg(text);
    *reds = 0;
    for (const QString &word : words) {
        const int value = numberValue(word);
        if (value == 0)
            return QStringLiteral("红球 %1 不在 01–33 之间").arg(word);
        if (*reds & redBit(value))
            return QStringLiteral("红球 %1 重复").arg(word);
        *reds |= redBit(value);
    }
    return {};
}

QString dateFault(const QString &text, int issue, QDate *date)
{
    // "2026-08-20(四)": the day, then the weekday, which is not read.
    const QString day = text.left(10);
    *date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date->isValid() || date->toString(QStringLiteral("yyyy-MM-dd")) != day)
        return QStringLiteral("日期 %1 不是真实的日期").arg(text);
    if (date->year() != issue / 1000)
        return QStringLiteral("日期 %1 与期号的年份不符").arg(day);
    return {};
}

QString prizeGradesFault(const QJsonValue &field, DrawPrizes *prizes)
{
    if (!field.isArray())
        return field.isUndefined() ? QStringLiteral("缺少 prizegrades")
                                   : QStringLiteral("prizegrades 不是列表");
    std::array<bool, kDrawNoticeTiers> seen {};
    for (const QJsonValue &entry : field.toArray()) {
        if (!entry.isObject())
            return QStringLiteral("prizegrades 中有一项不是对象");
        const QJsonObject grade = entry.toObject();
        std::optional<qint64> type;
        const QString typeFault = DrawFields::amountOf(QStringLiteral("type"), grade.value(u"type"), &type);
        if (!typeFault.isEmpty() || !type)
            return QStringLiteral("prizegrades 中的 type 不是整数");
        // Tiers beyond the seventh (a promotion's) are not 双色球's own.
        if (*type < 1 || *type > kDrawNoticeTiers)
            continue;
        const int index = int(*type - 1);
        if (seen[index])
            return QStringLiteral("奖级 %1 出现两次").arg(*type);
        seen[index] = true;
        const DrawFields fields(grade);
        DrawPrizeTier &tier = prizes->tiers[index];
        for (const QString &fault : { fields.amount(QStringLiteral("typenum"), &tier.winners),
                 fields.amount(QStringLiteral("typemoney"), &tier.amount) }) {
            if (!fault.isEmpty())
                return QStringLiteral("奖级 %1：%2").arg(*type).arg(fault);
        }
    }
    return {};
}

// One draw of the list; `position` counts from 1 in the answer's order, to
// name a draw whose issue cannot be read.
QString drawFault(const QJsonValue &entry, qsizetype position, NoticeDraw *draw)
{
    const QString where = QStringLiteral("官方开奖公告第 %1 条开奖").arg(position);
    if (!entry.isObject())
        return QStringLiteral("%1不是对象").arg(where);
    const QJsonObject object = entry.toObject();
    const DrawFields fields(object);

    QString code;
    QString fault = fields.text(QStringLiteral("code"), &code);
    int issue = 0;
    if (fault.isEmpty())
        fault = issueFault(code, &issue);
    if (!fault.isEmpty())
        return QStringLiteral("%1的数据不对：%2").arg(where, fault);

    const auto wrong = [&](const QString &what) {
        return QStringLiteral("官方开奖公告第 %1 期的数据不对：%2").arg(issue).arg(what);
    };
    if (object.contains(u"name")) {
        const QJsonValue name = object.value(u"name");
        if (name.toString() != u"双色球")
            return wrong(QStringLiteral("不是双色球的开奖（name 为 %1）")
                             .arg(name.isString() ? name.toString() : QStringLiteral("非文字")));
    }
    QString dateText;
    QString redText;
    QString blueText;
    for (const auto &[key, value] :
        { std::pair { QStringLiteral("date"), &dateText }, std::pair { QStringLiteral("red"), &redText },
            std::pair { QStringLiteral("blue"), &blueText } }) {
        fault = fields.text(key, value);
        if (!fault.isEmpty())
            return wrong(fault);
    }
    QDate date;
    fault = dateFault(dateText, issue, &date);
    if (!fault.isEmpty())
        return wrong(fault);
    BetNumbers numbers;
    fault = redsFault(redText, &numbers.reds);
    if (!fault.isEmpty())
        return wrong(fault);
    numbers.blue = blueValue(blueText);
    if (numbers.blue == 0)
        return wrong(QStringLiteral("蓝球 %1 不在 01–16 之间").arg(blueText));

    DrawPrizes prizes;
    prizes.issue = issue;
    for (const QString &f : { fields.amount(QStringLiteral("sales"), &prizes.sales),
             fields.amount(QStringLiteral("poolmoney"), &prizes.pool),
             prizeGradesFault(object.value(u"prizegrades"), &prizes) }) {
        if (!f.isEmpty())
            return wrong(f);
    }
    draw->record = drawRecordText(issue, date, numbers);
    draw->prizes = prizes;
    return {};
}

} // namespace

// Why a range and not issueCount: the newest N draws would need N guessed
// from the calendar, and a wrong guess either misses draws or brings back
// ones held. issueStart/issueEnd ask for exactly what is missing, and when
// nothing is new the answer is an empty list, a request of a few dozen
// bytes. Issues order as numbers (year first), so a range from 2026154 to
// 2027999 holds the rest of 2026 and all of 2027: the year change needs
// nothing special, and a history held for years comes in in one request when
// issueEnd lies in the current year.
QUrl drawNoticeUrlAfter(const QUrl &site, int newestIssue, int lastYear, int pageNo)
{
    const int newestYear = newestIssue / 1000;
    const int start = newestIssue % 1000 == 999 ? (newestYear + 1) * 1000 + 1 : newestIssue + 1;
    const int end = std::max(newestYear, lastYear) * 1000 + 999;
    return noticeUrl(site,
        { { QStringLiteral("issueStart"), QString::number(start) },
            { QStringLiteral("issueEnd"), QString::number(end) },
            { QStringLiteral("pageNo"), QString::number(pageNo) },
            { QStringLiteral("pageSize"), QString::number(kDrawNoticePageSize) } });
}

QUrl drawNoticePageUrl(const QUrl &site, int pageNo)
{
    return noticeUrl(site,
        { { QStringLiteral("pageNo"), QString::number(pageNo) },
            { QStringLiteral("pageSize"), QString::number(kDrawNoticePageSize) } });
}

DrawNotice readDrawNotice(QByteArrayView body, QStringView contentType)
{
    if (looksLikeHtml(body, contentType))
        return refused(kRefusedHtml);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return refused(QStringLiteral("官方开奖公告的答复不完整，或不是有效的数据"));
    if (!document.isObject())
        return refused(answerFault(QStringLiteral("不是对象")));
    const QJsonObject answer = document.object();

    const QJsonValue stateField = answer.value(u"state");
    if (stateField.isUndefined())
        return refused(answerFault(QStringLiteral("缺少 state")));
    const std::optional<qint64> state = wholeNumber(stateField);
    if (!state)
        return refused(answerFault(QStringLiteral("state 不是整数")));
    if (*state != 0) {
        const QString message = answer.value(u"message").toString().trimmed();
        // What the service answers a query that finds no draw, as when the
        // history holds the newest: nothing new, not a refusal.
        const QJsonValue result = answer.value(u"result");
        if (message.contains(u"没有查到数据") && result.isArray() && result.toArray().isEmpty())
            return {};
        return refused(QStringLiteral("官方开奖公告没有给出开奖数据（state %1）%2")
                           .arg(*state)
                           .arg(message.isEmpty() ? QString() : u'：' + message));
    }

    const QJsonValue result = answer.value(u"result");
    if (!result.isArray())
        return refused(answerFault(
            result.isUndefined() ? QStringLiteral("缺少 result") : QStringLiteral("result 不是列表")));
    const QJsonArray list = result.toArray();

    DrawNotice notice;
    notice.draws.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        NoticeDraw draw;
        const QString fault = drawFault(list.at(i), i + 1, &draw);
        if (!fault.isEmpty())
            return refused(fault);
        notice.draws.append(std::move(draw));
    }
    // The service lists the newest first; the history keeps the oldest first.
    std::stable_sort(notice.draws.begin(), notice.draws.end(),
        [](const NoticeDraw &a, const NoticeDraw &b) { return a.prizes.issue < b.prizes.issue; });
    for (qsizetype i = 1; i < notice.draws.size(); ++i) {
        if (notice.draws.at(i).prizes.issue == notice.draws.at(i - 1).prizes.issue)
            return refused(QStringLiteral("官方开奖公告的答复里第 %1 期出现了两次")
                               .arg(notice.draws.at(i).prizes.issue));
    }
    return notice;
}

} // namespace ssq
