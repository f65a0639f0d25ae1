#pragma once

#include <QString>

namespace ssq {

// The window's caption, also the title of every box the program shows.
inline QString windowCaption()
{
    return QStringLiteral("Quenzo 双色球");
}

} // namespace ssq
