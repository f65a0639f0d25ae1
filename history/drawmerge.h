#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace ssq {

// The working list of a download run: the history file's lines, to which new
// draw records are appended unless a line equal to them, ignoring letter case,
// is already there. Lines already held stay as and where they are; among new
// records the first occurrence wins.
class DrawMerge {
public:
    explicit DrawMerge(QStringList lines = {});

    // Appends the record unless it is held already; returns whether it was.
    bool append(const QString &record);

    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    QSet<QString> m_folded; // case-folded m_lines, so a lookup is not a scan
};

} // namespace ssq
