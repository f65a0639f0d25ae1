#pragma once

#include <QFile>
#include <QTest>

// The cases that read the real draw history beside the project
// (SSQ_REAL_HISTORY). CTest runs them in an entry of their own,
// <test>_real_history, which shows as skipped when the file is missing, so a
// missing file never hides inside a pass. The test's main entry sets
// SSQ_REAL_HISTORY_ELSEWHERE, and there the cases step aside. CI always has
// the file: with CI=true a missing one fails.
namespace realhistory {

enum class Use { Run, Elsewhere, Missing, MissingInCi };

inline Use use()
{
    if (qEnvironmentVariableIsSet("SSQ_REAL_HISTORY_ELSEWHERE"))
        return Use::Elsewhere;
    if (QFile::exists(QStringLiteral(SSQ_REAL_HISTORY)))
        return Use::Run;
    return qEnvironmentVariable("CI") == u"true" ? Use::MissingInCi : Use::Missing;
}

} // namespace realhistory

// First thing in a case (or a row) that reads the real history.
#define SSQ_REQUIRE_REAL_HISTORY()                                                                           \
    do {                                                                                                     \
        switch (realhistory::use()) {                                                                        \
        case realhistory::Use::Run:                                                                          \
            break;                                                                                           \
        case realhistory::Use::Elsewhere:                                                                    \
            QSKIP("reads the real draw history: runs in the CTest entry <test>_real_history");               \
        case realhistory::Use::Missing:                                                                      \
            QSKIP("the real draw history is missing: " SSQ_REAL_HISTORY);                                    \
        case realhistory::Use::MissingInCi:                                                                  \
            QFAIL("CI always has the real draw history, but " SSQ_REAL_HISTORY " is missing");               \
        }                                                                                                    \
    } while (false)
