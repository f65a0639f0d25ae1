#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// A figure of a prize announcement as the sources write it: "5250000",
// "349,122,410", "5 250 000", or with a note after the number,
// "5250000（含加奖250000）". Prize data is a help, never a draw's numbers: a
// figure that cannot be read is unknown, and says so, but refuses nothing.
namespace ssq {

struct AnnouncedFigure {
    // Unknown when the text is empty, a dash, or holds no number.
    std::optional<qint64> value;
    // What the text said after its number, tidied: "含加奖 250,000 元".
    QString note;
    // The text held something, but no number that can be read.
    bool unreadable = false;
};

AnnouncedFigure readAnnouncedFigure(QStringView text);

// The figure's number alone, for a source whose notes are not kept.
inline std::optional<qint64> announcedValue(QStringView text)
{
    return readAnnouncedFigure(text).value;
}

// The note a figure that cannot be read leaves on its tier:
// "公告写作“18万”，未能识别".
QString unreadableFigureNote(QStringView text);

} // namespace ssq
