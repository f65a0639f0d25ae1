#include "drawmerge.h"

namespace ssq {

DrawMerge::DrawMerge(QStringList lines)
    : m_lines(std::move(lines))
{
    m_folded.reserve(m_lines.size());
    for (const QString &line : std::as_const(m_lines))
        m_folded.insert(line.toCaseFolded());
}

bool DrawMerge::append(const QString &record)
{
    QString key = record.toCaseFolded();
    if (m_folded.contains(key))
        return false;
    m_folded.insert(std::move(key));
    m_lines.append(record);
    return true;
}

} // namespace ssq
