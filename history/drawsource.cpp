#include "history/drawsource.h"

#include <QUrl>

namespace ssq {

QString drawSourceName(const DrawSource &source)
{
    switch (source.kind) {
    case DrawSourceKind::Official:
        return QStringLiteral("官方开奖公告");
    case DrawSourceKind::ResultsSite:
        return QStringLiteral("开奖结果网站");
    case DrawSourceKind::Table500:
        return QStringLiteral("500彩票网");
    case DrawSourceKind::Zhcw:
        return QStringLiteral("中彩网");
    case DrawSourceKind::Text17500:
        return QStringLiteral("17500");
    case DrawSourceKind::PlayerUrl:
        break;
    }
    const QString host = QUrl(source.address).host();
    return QStringLiteral("网址 %1").arg(host.isEmpty() ? source.address : host);
}

QString sourceOutcomesText(const QList<SourceOutcome> &outcomes, const QString &doneText)
{
    if (outcomes.isEmpty())
        return doneText;
    // The source that brought the newest draws is the one the note names:
    // the last that added any, else the first that read well.
    const SourceOutcome *current = nullptr;
    for (const SourceOutcome &outcome : outcomes) {
        if (outcome.kind == SourceOutcome::Kind::Succeeded && (!current || outcome.added > 0))
            current = &outcome;
    }
    if (current) {
        // Empty when the history could not be written after all: the user
        // has been told that instead.
        return doneText.isEmpty() ? QString()
                                  : QStringLiteral("%1：%2").arg(drawSourceName(current->source), doneText);
    }
    QStringList failures;
    for (const SourceOutcome &outcome : outcomes) {
        switch (outcome.kind) {
        case SourceOutcome::Kind::Succeeded:
            break;
        case SourceOutcome::Kind::Failed: {
            // A reason that starts with the source's name reads well alone.
            const QString name = drawSourceName(outcome.source);
            failures.append(outcome.reason.startsWith(name) ? outcome.reason
                                                            : QStringLiteral("%1：%2").arg(name, outcome.reason));
            break;
        }
        case SourceOutcome::Kind::Skipped:
            break;
        }
    }
    if (failures.isEmpty())
        return QStringLiteral("没有可用的数据来源，请在“数据来源”中启用或添加");
    return failures.join(u'\n');
}

} // namespace ssq
