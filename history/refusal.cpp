#include "history/refusal.h"

using namespace Qt::StringLiterals;

namespace ssq {

QString refusalText(Refusal refusal, int retryAfterSeconds, QStringView who)
{
    switch (refusal) {
    case Refusal::Blocked:
        return who.toString() + u"拦截了这台电脑的请求（在中国大陆以外常会如此），请改用其他数据来源"_s;
    case Refusal::Forbidden:
        return who.toString() + u"拒绝了本程序的请求，请稍后再试或改用其他数据来源"_s;
    case Refusal::Challenge:
        return who.toString() + u"要求先在浏览器中完成验证，本程序无法代为完成，请改用其他数据来源"_s;
    case Refusal::Empty:
        return who.toString() + u"返回了空白的答复，请稍后再试"_s;
    case Refusal::RateLimited:
        return retryAfterSeconds > 0 ? who.toString() + u"限制了访问次数，要求 %1 秒后再试"_s.arg(retryAfterSeconds)
                                     : who.toString() + u"限制了访问次数，请稍后再试"_s;
    }
    return {};
}

std::optional<Refusal> refusalOf(int status, QByteArrayView body)
{
    if (status == 567 || body.indexOf("请求已被拦截") >= 0)
        return Refusal::Blocked;
    if (status == 403)
        return Refusal::Forbidden;
    if (status == 429)
        return Refusal::RateLimited;
    if (status < 200 || status > 299)
        return std::nullopt;
    if (body.trimmed().isEmpty())
        return Refusal::Empty;
    // A challenge page sets a cookie or reloads itself from a script and
    // holds nothing else of use.
    const bool script = body.indexOf("<script") >= 0 || body.indexOf("<SCRIPT") >= 0;
    const bool reloads = body.indexOf("document.cookie") >= 0 || body.indexOf("location.reload") >= 0
        || body.indexOf("location.href") >= 0 || body.indexOf("challenge") >= 0;
    if (script && reloads)
        return Refusal::Challenge;
    return std::nullopt;
}

} // namespace ssq
