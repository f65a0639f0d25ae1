#include "history/updatetexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq {

QString updateProgressText(int pagesDone, int pagesTotal)
{
    if (pagesTotal <= 0)
        return u"正在更新：第 1/… 页"_s;
    return u"正在更新：第 %1/%2 页"_s.arg(std::min(pagesDone + 1, pagesTotal)).arg(pagesTotal);
}

QString updateDoneText(int added, const QString &newestIssue, const QString &newestDate)
{
    if (added <= 0)
        return u"开奖历史已是最新"_s;
    return u"新增 %1 期，最新 %2 期（%3）"_s.arg(added).arg(newestIssue, newestDate);
}

} // namespace ssq
