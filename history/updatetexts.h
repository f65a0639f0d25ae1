#pragma once

#include <QString>

// What the window says of an update: the update button's tooltip while a run
// goes, and the note after it.
namespace ssq {

// The update button's tooltip while a run goes: "正在更新：第 K/N 页", K the page
// being read. Before the run knows its page count N, "正在更新：第 1/… 页".
QString updateProgressText(int pagesDone, int pagesTotal);

// The note after a run that ended without failure: "新增 N 期，最新 26096 期
// （2026-08-20）" when it added draws, "开奖历史已是最新" when it added none.
QString updateDoneText(int added, const QString &newestIssue, const QString &newestDate);

} // namespace ssq
