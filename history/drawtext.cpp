#include "history/drawtext.h"

#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "draws/numberwords.h"
#include "history/resultspage.h"

#include <array>
#include <utility>

namespace ssq {

namespace {

// An issue, a date of up to three numbers, six reds and a blue.
constexpr int kMostWords = 1 + 3 + kRedsPerBet + 1;

DrawText bad(QString reason)
{
    DrawText read;
    read.kind = DrawText::Kind::Bad;
    read.reason = std::move(reason);
    return read;
}

} // namespace

DrawText readDrawText(QStringView line, int lastYear)
{
    std::array<NumberWord, kMostWords> words;
    int count = 0;
    NumberWords splitter(line);
    NumberWord word;
    QStringView gap;
    bool anyText = false;
    while (count < kMostWords && splitter.next(&word, &gap)) {
        anyText = anyText || !gap.trimmed().isEmpty() || !word.isNumber();
        if (word.isNumber())
            words[count++] = word;
    }
    if (count < kMostWords) // the text after the last word read
        anyText = anyText || !gap.trimmed().isEmpty();

    DrawText read;
    if (count == 0) {
        read.kind = anyText ? DrawText::Kind::NotDraw : DrawText::Kind::Blank;
        return read;
    }
    const NumberWord issue = words[0];
    if (issue.size != 5 && issue.size != 7) {
        read.kind = DrawText::Kind::NotDraw;
        return read;
    }
    const int year = issue.size == 7 ? calendar::issueYear(issue.value) : 2000 + calendar::issueYear(issue.value);
    const int number = calendar::issueNumber(issue.value);
    if (year < kFirstDrawYear || year > lastYear)
        return bad(QStringLiteral("期号年份不在 %1–%2 年之间").arg(kFirstDrawYear).arg(lastYear));
    if (number == 0)
        return bad(QStringLiteral("期号不对"));
    read.issue = calendar::issueOf(year, number);

    // The date: one run of eight digits (20260820) or a four-digit year with
    // month and day (2026-08-20, 2026/8/20, 2026年8月20日). A red number has
    // at most two digits, so neither is taken for one.
    int at = 1;
    if (at < count && (words[at].size == 8 || words[at].size == 4)) {
        int y = 0;
        int m = 0;
        int d = 0;
        if (words[at].size == 8) {
            const int v = words[at].value;
            y = v / 10000;
            m = v / 100 % 100;
            d = v % 100;
            at += 1;
        } else {
            if (at + 2 >= count || words[at + 1].size > 2 || words[at + 2].size > 2)
                return bad(QStringLiteral("日期不对"));
            y = words[at].value;
            m = words[at + 1].value;
            d = words[at + 2].value;
            at += 3;
        }
        read.date = QDate(y, m, d);
        if (!read.date.isValid())
            return bad(QStringLiteral("日期不对"));
        if (y != year)
            return bad(QStringLiteral("日期与期号年份不符"));
    }

    if (count - at < kRedsPerBet + 1)
        return bad(QStringLiteral("号码不足七个"));
    for (int i = 0; i < kRedsPerBet; ++i) {
        const NumberWord w = words[at + i];
        const int red = w.size <= 2 ? w.value : 0;
        if (red < kLowestRed || red > kHighestRed)
            return bad(QStringLiteral("红球超出 01–33"));
        if (read.numbers.reds & redBit(red))
            return bad(QStringLiteral("红球重复"));
        read.numbers.reds |= redBit(red);
    }
    const NumberWord blue = words[at + kRedsPerBet];
    read.numbers.blue = blue.size <= 2 ? blue.value : 0;
    if (read.numbers.blue < kLowestBlue || read.numbers.blue > kHighestBlue)
        return bad(QStringLiteral("蓝球超出 01–16"));
    read.kind = DrawText::Kind::Draw;
    return read;
}

QString drawRecordText(int issue, const QDate &date, const BetNumbers &numbers)
{
    return QString::number(issue) + drawline::kIssueEnd + date.toString(QStringLiteral("yyyy-MM-dd"))
        + drawline::kDateEnd + betText(numbers);
}

} // namespace ssq
