#include "picturereader.h"

#include <QImageReader>

namespace ssq {

QImage readPicture(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ssq
