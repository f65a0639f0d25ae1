#pragma once

#include <QImage>
#include <QStringView>

namespace ssq {

// The built-in pixels of the 1x picture at `path` (":/ball_red.png"), or a
// null image. They were decoded when the program was built and lie in its
// resources at ":/pixels/<name>" (ui/rawpixels.h); the image shares the
// program's memory: nothing is decoded or copied.
QImage builtInPicture(QStringView path);

} // namespace ssq
