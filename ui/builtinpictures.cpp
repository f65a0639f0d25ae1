#include "builtinpictures.h"

namespace ssq {

QImage builtInPicture(QStringView path)
{
    for (qsizetype i = 0; i < kBuiltInPictureCount; ++i) {
        const BuiltInPicture &picture = kBuiltInPictures[i];
        if (path == QStringView(picture.path))
            return QImage(picture.pixels, picture.width, picture.height, picture.bytesPerLine, picture.format);
    }
    return {};
}

} // namespace ssq
