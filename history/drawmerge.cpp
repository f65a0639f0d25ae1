#include "drawmerge.h"

#include <algorithm>

namespace ssq {

namespace {

// The line's case-folded form, code point by code point, so that two lines
// compare equal exactly when each of their code points folds to the same.
// QString::toCaseFolded() does the same for text of whole code points, but
// turns a lone surrogate into U+FFFD only when some other character of the
// line changes; here a lone surrogate always stays as it is.
QString foldedKey(const QString &line)
{
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return c.isSurrogate(); }))
        return line.toCaseFolded();
    QString key;
    key.reserve(line.size());
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < n && line[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, line[i + 1]));
            key += QStringView(QChar::fromUcs4(folded));
            ++i;
        } else if (c.isSurrogate()) {
            key += c;
        } else {
            key += c.toCaseFolded();
        }
    }
    return key;
}

} // namespace

DrawMerge::DrawMerge(QStringList lines)
    : m_lines(std::move(lines))
{
    m_folded.reserve(m_lines.size());
    for (const QString &line : std::as_const(m_lines))
        m_folded.insert(foldedKey(line));
}

bool DrawMerge::append(const QString &record)
{
    QString key = foldedKey(record);
    if (m_folded.contains(key))
        return false;
    m_folded.insert(std::move(key));
    m_lines.append(record);
    return true;
}

} // namespace ssq
