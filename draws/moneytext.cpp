#include "draws/moneytext.h"

#include <QLocale>

namespace ssq {

QString groupedNumber(qint64 number)
{
    // The C locale groups by three with commas once it is allowed to group.
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(number);
}

} // namespace ssq
