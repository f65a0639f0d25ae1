#pragma once

#include "draws/drawprizes.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>


// The lottery's official draw-notice service: the address that asks it for
// the draws a history lacks, and the reading of its JSON answer. Plain data
// in and out; the request itself is the caller's.
//
//     GET <site>/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&issueStart=…&issueEnd=…
//
// answers {"state":0,"message":"查询成功","result":[…]} with the draws newest
// first, each with its code ("2026096"), date ("2026-08-20(四)"), red
// ("01,04,16,22,26,31"), blue ("04") and prize data, every number a string
// (empty where it does not apply). The service refuses clients that do not
// look like a browser with an HTML page or a 403.
namespace ssq {

inline constexpr QStringView kDrawNoticeSite = u"https://www.cwl.gov.cn";
inline constexpr QStringView kDrawNoticePath = u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice";

// Draws per page when a history without a draw is filled from the start:
// some 3,500 draws come in 35 requests.
inline constexpr int kDrawNoticePageSize = 100;

// The service numbers the tiers `type` 1–7.
inline constexpr int kDrawNoticeTiers = kPrizeTiers;

// The address that asks for the newest `count` draws (issueCount), the
// check's one small request: the service always has draws to give for it.
QUrl drawNoticeNewestUrl(const QUrl &site, int count);

// Page `pageNo` (from 1) of the draws from `firstIssue` to `lastIssue`, both
// included, kDrawNoticePageSize a page. Both ends are issues that exist (one
// held, one the service has announced): the service answers a range it
// holds nothing of with state 1, so the range never reaches past the newest
// draw announced.
QUrl drawNoticeRangeUrl(const QUrl &site, int firstIssue, int lastIssue, int pageNo);

// Page `pageNo` (from 1) of every draw, newest first, kDrawNoticePageSize
// draws a page: for a history without a draw.
QUrl drawNoticePageUrl(const QUrl &site, int pageNo);

struct NoticeDraw {
    QString record; // the history file's line: "2026096:2026-08-20…01 04 16 22 26 31+04"
    DrawPrizes prizes;

    friend bool operator==(const NoticeDraw &, const NoticeDraw &) = default;
};

// The answer read: either `reason`, a sentence for the user on why nothing
// can be taken from it, or the draws, oldest first.
struct DrawNotice {
    QString reason;
    QList<NoticeDraw> draws;
    // The service's answer for a query that holds no draw: state 1,
    // "查询失败，没有查到数据". `reason` is set too; only the caller knows
    // whether the query asked for draws that must exist.
    bool nothingFound = false;
    // The draws the whole query holds, when the answer says (its "total").
    std::optional<int> total;
};

// Reads one answer of the service. One draw that cannot be (a red outside
// 01–33 or twice, a blue outside 01–16, a date that is no day) refuses the
// whole answer: a source that gets one draw wrong is not trusted for the rest.
// Prize figures refuse nothing: a note after an amount is kept on its tier, a
// promotion's keys (zj1/mj1, zj6/mj6) give its extra, unknown keys are
// passed over, and a figure that cannot be read leaves its tier unknown.
DrawNotice readDrawNotice(QByteArrayView body, QStringView contentType);

} // namespace ssq
