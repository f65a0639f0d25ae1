#pragma once

#include <QImage>
#include <QStringView>

namespace ssq {

// A picture decoded when the program was built: its pixels lie in the
// program itself, in a format the painter draws from as it is.
struct BuiltInPicture {
    const char16_t *path; // the resource path it stands for, ":/ball_red.png"
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;
    const unsigned char *pixels;
};

extern const BuiltInPicture kBuiltInPictures[];
extern const qsizetype kBuiltInPictureCount;

// The built-in pixels of the 1x picture at `path`, or a null image. The image
// shares the program's memory: nothing is decoded or copied.
QImage builtInPicture(QStringView path);

} // namespace ssq
