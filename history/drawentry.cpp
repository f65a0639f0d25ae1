#include "drawentry.h"

#include "draws/drawline.h"
#include "drawimport.h"
#include "historyfile.h"

#include <QRegularExpression>

namespace ssq {

namespace {

// From the 20th on, December's draws may be the year's last.
constexpr int kYearEndFromDay = 20;

bool isDrawDay(const QDate &day)
{
    const int weekday = day.dayOfWeek();
    return weekday == Qt::Tuesday || weekday == Qt::Thursday || weekday == Qt::Sunday;
}

} // namespace

QDate nextDrawDay(const QDate &day, bool orSameDay)
{
    QDate next = orSameDay ? day : day.addDays(1);
    while (!isDrawDay(next))
        next = next.addDays(1);
    return next;
}

EntryGuess guessNextDraw(const QStringList &historyLines, const QDate &today)
{
    EntryGuess guess;
    guess.date = today;
    QString newest;
    for (const QString &line : historyLines) {
        if (isDrawRecord(line) && line.left(7) > newest.left(7))
            newest = line;
    }
    if (newest.isEmpty())
        return guess;
    const int issue = newest.left(7).toInt();
    const int year = issue / 1000;
    const QDate drawn = QDate::fromString(splitDrawLine(newest).date, QStringLiteral("yyyy-MM-dd"));
    guess.issues.append(QString::number(issue + 1));
    if (!drawn.isValid())
        return guess;
    guess.date = nextDrawDay(drawn);
    if (drawn.month() == 12 && drawn.day() >= kYearEndFromDay) {
        guess.issues.append(QString::number((year + 1) * 1000 + 1));
        guess.mustChoose = true;
    }
    return guess;
}

EntryCheck checkEntry(const QString &issue, const QDate &date, const QString &numbers,
    const QStringList &historyLines, int lastYear)
{
    EntryCheck check;
    static const QRegularExpression issueForm(QStringLiteral("^([0-9]{7}|[0-9]{5})$"));
    if (!issueForm.match(issue.trimmed()).hasMatch()) {
        check.refusal = QStringLiteral("期号应为 7 位数字，如 2026097");
        return check;
    }
    if (!date.isValid()) {
        check.refusal = QStringLiteral("请填写开奖日期");
        return check;
    }
    static const QRegularExpression number(QStringLiteral("[0-9]+"));
    int count = 0;
    for (auto it = number.globalMatch(numbers); it.hasNext(); it.next())
        ++count;
    if (count != 7) {
        check.refusal = QStringLiteral("请选六个红球和一个蓝球，或输入如 01 04 16 22 26 31+04");
        return check;
    }
    const QString line = issue.trimmed() + u' ' + date.toString(QStringLiteral("yyyy-MM-dd")) + u' '
        + numbers.trimmed();
    const ImportPlan plan = planImport(line.toUtf8(), historyLines, lastYear);
    if (!plan.failure.isEmpty())
        check.refusal = plan.failure;
    else if (!plan.skipped.isEmpty())
        check.refusal = plan.skipped.first().reason;
    else if (!plan.conflicts.isEmpty())
        check.refusal = QStringLiteral("历史中已有这一期，号码不同：%1").arg(plan.conflicts.first().held);
    else if (plan.newRecords.isEmpty())
        check.refusal = QStringLiteral("历史中已有这一期");
    else
        check.record = plan.newRecords.first();
    return check;
}

} // namespace ssq
