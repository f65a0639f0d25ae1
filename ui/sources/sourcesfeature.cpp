#include "ui/sources/sourcesfeature.h"

#include "ui/sources/sourcespanel.h"

#include "history/sourcesettings.h"

namespace ssq {

SourcesFeature::SourcesFeature(std::shared_ptr<SourceSettings> settings, Links links, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_links(std::move(links))
{
}

QList<Command> SourcesFeature::commands()
{
    using Place = Command::Place;
    return {
        { QStringLiteral("showSources"), QStringLiteral("数据来源"), {},
            { Place::Window, Place::HistoryPageMenu }, Command::MenuPart::Panels, [this] { showPanel(); } },
    };
}

void SourcesFeature::showPanel()
{
    if (!m_panel)
        m_panel = new SourcesPanel(m_settings.get(), { m_links.probe, m_links.checkNow }, m_links.window);
    emit panelRequested(m_panel);
}

void SourcesFeature::recordOutcomes(const QList<SourceOutcome> &outcomes)
{
    if (outcomes.isEmpty())
        return;
    const QString failure = m_settings->record(outcomes, m_links.now());
    if (m_panel)
        m_panel->refresh();
    if (!failure.isEmpty() && !std::exchange(m_saveFailureTold, true))
        emit noteRequested(failure);
}

QString SourcesFeature::takeLoadProblem()
{
    if (std::exchange(m_loadProblemTaken, true))
        return {};
    return m_settings->loadProblem();
}

} // namespace ssq
