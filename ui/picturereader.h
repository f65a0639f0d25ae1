#pragma once

#include <QImage>
#include <QString>

namespace ssq {

// Decodes one of the window's PNG pictures (a file or a resource) with Qt's
// built-in PNG reader. A plain QPixmap(path) or QIcon(path) first asks every
// image-format plugin whether it reads the file, which loads them all (and
// the JPEG library with them) at start-up. Safe on any thread; a null image
// when the picture cannot be read.
QImage readPicture(const QString &path);

} // namespace ssq
