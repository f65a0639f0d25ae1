#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The ways a site turns the program away, each told in a sentence that says
// what happened and what the player can do, never a bare status code.
namespace ssq {

enum class Refusal {
    Blocked, // HTTP 567, "请求已被拦截": how the official service answers outside mainland China
    Forbidden, // HTTP 403
    Challenge, // a page that wants a browser to run its script first
    Empty, // 200 and nothing
    RateLimited, // HTTP 429
};

// `who` is the site as the sentence names it: "网站" where the source's name
// stands before it, or the source's own name where the sentence is alone.
QString refusalText(Refusal refusal, int retryAfterSeconds = 0, QStringView who = u"网站");

// What an answer's status and body say of a refusal, if they say one. A
// 2xx body counts only when it is empty or a script's challenge page.
std::optional<Refusal> refusalOf(int status, QByteArrayView body);

} // namespace ssq
