#include "ui/pick/chartfeature.h"

namespace ssq {

ChartFeature::ChartFeature(Links links, QObject *parent)
    : QObject(parent)
    , m_links(std::move(links))
{
}

QList<Command> ChartFeature::commands()
{
    return {
        { QStringLiteral("showChart"), QStringLiteral("冷热分布"), { QKeySequence(Qt::CTRL | Qt::Key_H) },
            { Command::Place::PickPageMenu }, Command::MenuPart::Panels,
            [this] {
                if (!m_panel) {
                    m_panel = new ChartPanel(m_links.table, m_links.columns, m_links.window);
                    connect(m_panel, &ChartPanel::statisticsRequested, this, &ChartFeature::statisticsRequested);
                }
                emit panelRequested(m_panel);
            } },
    };
}

} // namespace ssq
