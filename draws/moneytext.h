#pragma once

#include <QString>
#include <QtGlobal>

// How the announced figures of a draw read: sales, pools and prizes run to
// billions of 元, and are only legible with their thousands marked.
namespace ssq {

// "2,345,678,901": the digits with a comma before every three, whatever the
// system's language.
QString groupedNumber(qint64 number);

} // namespace ssq
