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
    case DrawSourceKind::PlayerUrl:
        break;
    }
    const QString host = QUrl(source.address).host();
    return QStringLiteral("网址 %1").arg(host.isEmpty() ? source.address : host);
}

QString sourceOutcomesText(const QList<SourceOutcome> &outcomes)
{
    QStringList failures;
    for (const SourceOutcome &outcome : outcomes) {
        switch (outcome.kind) {
        case SourceOutcome::Kind::Succeeded:
            return outcome.added > 0
                ? QStringLiteral("%1：新增 %2 期").arg(drawSourceName(outcome.source)).arg(outcome.added)
                : QStringLiteral("%1：没有新的开奖").arg(drawSourceName(outcome.source));
        case SourceOutcome::Kind::Failed:
            failures.append(QStringLiteral("%1：%2").arg(drawSourceName(outcome.source), outcome.reason));
            break;
        case SourceOutcome::Kind::Skipped:
            break;
        }
    }
    return failures.join(QStringLiteral("；"));
}

} // namespace ssq
