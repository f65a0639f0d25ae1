/*
 * Ties the sources and their faults to the names they are chosen by, and makes the answer a fault
 * sends in place of data. Two tables hold the names, and both the listing and the lookup functions
 * read them, so the two cannot disagree. sourceFaultAnswer turns a fault into a finished
 * SiteAnswer, or into nothing when the data is to be sent after all.
 */
#include "sitefaults.h"

using namespace Qt::StringLiterals;

namespace ssq::site {

namespace {

const QByteArray htmlType = "text/html;charset=UTF-8"_ba;

// One shape for both enums lets namesOf and valueOf serve either table.
template <typename Value> struct Named {
    Value value;
    QString name;
};

// The table is built on the first call, so it does not depend on the order in which globals are
// set up. A new Source has to be added here too, or no name will find it; sourceNames() keeps this
// order.
const QList<Named<Source>> &sources()
{
    static const QList<Named<Source>> names = {
        { Source::Official, u"official"_s },
        { Source::FiveHundred, u"500"_s },
        { Source::Zhcw, u"zhcw"_s },
        { Source::Text17500, u"17500"_s },
    };
    return names;
}

const QList<Named<SourceFault>> &faults()
{
    static const QList<Named<SourceFault>> names = {
        { SourceFault::None, u"none"_s },
        { SourceFault::Blocked, u"blocked"_s },
        { SourceFault::Forbidden, u"forbidden"_s },
        { SourceFault::RateLimit, u"rate-limit"_s },
        { SourceFault::Empty, u"empty"_s },
        { SourceFault::Challenge, u"challenge"_s },
        { SourceFault::Slow, u"slow"_s },
    };
    return names;
}

template <typename Value> QStringList namesOf(const QList<Named<Value>> &list)
{
    QStringList names;
    for (const Named<Value> &entry : list)
        names.append(entry.name);
    return names;
}

template <typename Value> std::optional<Value> valueOf(const QList<Named<Value>> &list, QStringView name)
{
    for (const Named<Value> &entry : list) {
        // The match is exact, case included: "Blocked" finds nothing.
        if (entry.name == name)
            return entry.value;
    }
    return std::nullopt;
}

QByteArray htmlPage(const QString &title, const QString &text)
{
    // The title fills both places marked %1. Neither text is escaped, so callers must pass text
    // without markup, as the fixed strings below are.
    return uR"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>%1</title></head>
<body><h1>%1</h1><p>%2</p></body></html>
)"_s.arg(title, text)
        .toUtf8();
}

// What a site behind a bot check sends first: no data, only a script that
// leaves a cookie and loads the page again, which a browser then passes.
QByteArray challengePage()
{
    // The token is joined while the script runs, so its finished value does not stand in the
    // page's text.
    return uR"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>安全检查中……</title>
<script type="text/javascript">
(function () {
    var token = "a1f3c9" + (7 * 6) + "e0";
    document.cookie = "__jsl_clearance=" + token + "; max-age=3600; path=/";
    setTimeout(function () { location.reload(); }, 150);
})();
</script>
</head>
<body><noscript>请开启浏览器的 JavaScript 后刷新本页。</noscript></body>
</html>
)"_s.toUtf8();
}

} // namespace

QStringList sourceNames()
{
    return namesOf(sources());
}

std::optional<Source> sourceFromName(QStringView name)
{
    return valueOf(sources(), name);
}

QStringList sourceFaultNames()
{
    return namesOf(faults());
}

std::optional<SourceFault> sourceFaultFromName(QStringView name)
{
    return valueOf(faults(), name);
}

std::optional<SiteAnswer> sourceFaultAnswer(SourceFault fault, const QByteArray &contentType)
{
    switch (fault) {
    case SourceFault::None:
    case SourceFault::Slow:
        // Slow changes the pace of the answer, not its content, so it is treated like None here.
        return std::nullopt;
    case SourceFault::Blocked:
        return SiteAnswer { blockedStatus, htmlType,
            htmlPage(
                u"访问被拦截"_s, u"很抱歉，由于您访问的 URL 有可能对网站造成安全威胁，您的请求已被拦截。"_s),
            {} };
    case SourceFault::Forbidden:
        return SiteAnswer { 403, htmlType, htmlPage(u"403 Forbidden"_s, u"您的访问被拒绝。"_s), {} };
    case SourceFault::RateLimit:
        return SiteAnswer { 429, htmlType,
            htmlPage(u"429 Too Many Requests"_s, u"请求过于频繁，请稍后再试。"_s),
            { { "Retry-After"_ba, QByteArray::number(retryAfterSeconds) } } };
    case SourceFault::Empty:
        // Keeping the source's own type makes the missing body the only thing that differs in this
        // answer.
        return SiteAnswer { 200, contentType, QByteArray(), {} };
    case SourceFault::Challenge:
        return SiteAnswer { 200, htmlType, challengePage(), {} };
    }
    return std::nullopt;
}

} // namespace ssq::site
