#pragma once

#include "history/drawsource.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// The user's choice of sources (their order, which are on, the addresses
// they added) and what each one's last try came to, kept between runs in an
// INI file of the user's configuration folder.
namespace ssq {

// What a source's last tries came to.
struct SourceState {
    QDateTime lastSuccess; // invalid: never
    int lastAdded = 0; // the draws the last success brought
    QDateTime lastFailure; // invalid: never
    QString lastFailureReason;

    friend bool operator==(const SourceState &, const SourceState &) = default;
};

// The newer of the last success and the last failure, at the time of day in
// `shownZone` (the computer's: a check is the player's own doing, not a
// draw's): "2026-12-15 21:40 新增 1 期", "2026-12-15 21:40 没有新的开奖",
// "2026-12-16 08:00 失败：连接超时", or "尚未使用".
QString sourceStateText(const SourceState &state, const QTimeZone &shownZone);

// The address as a player's source keeps it, when `text` is an http or https
// address with a host and without a user name or password (the file of
// settings is no place for a password, nor the panel that shows the
// address); surrounding blanks do not count.
std::optional<QString> playerSourceAddress(const QString &text);

// Why playerSourceAddress() refuses `text`, in a sentence for the player;
// empty when it does not.
QString playerSourceRefusal(const QString &text);

// "<configuration folder>/Quenzo_SSQ/sources.ini": the XDG configuration
// home on Linux, built anew on every call.
QString sourceSettingsFilePath();

// The sources as the file at `path` lists them. The official service, the
// other draw sites and the results site are always there, once each; their addresses come from the
// build or the command line and are never stored, only their place and
// switch. Every change is written at once, the whole file (QSettings writes
// through a temporary file and a rename).
//
// A file that cannot be read or holds what makes no sense is copied beside
// itself (sources.ini.broken) before anything is written over it, and the
// defaults take its place: the official service, 500彩票网, 中彩网 and the
// results site on, 17500 off. When the copy cannot be made, nothing is
// written in this run.
//
// An address of the file's with a user name or password (an earlier version
// kept them, or a hand's edit) is kept without them, and the file is
// written anew at once, so that they never show nor stay on disk.
//
// The file and its copies are readable and writable by their owner only:
// they name the player's own addresses.
class SourceSettings {
public:
    struct BuiltInAddresses {
        QString official; // "https://www.cwl.gov.cn"
        QString resultsSite; // may be empty: 未设置
        QString table500 {}; // "https://datachart.500.com"
        QString zhcw {}; // "https://jc.zhcw.com"
        QString text17500 {}; // "https://data.17500.cn"
    };

    SourceSettings(QString path, BuiltInAddresses addresses);

    QString path() const { return m_path; }
    // In the order tried, the built-in ones with their addresses.
    QList<DrawSource> sources() const;
    qsizetype count() const { return m_entries.size(); }
    SourceState state(qsizetype index) const { return m_entries.at(index).state; }
    // By kind, and by address for a player's: -1 when not listed.
    qsizetype indexOf(const DrawSource &source) const;

    // Set when the file could not be used, or when its addresses lost a
    // user name or password: the one message for the user.
    QString loadProblem() const { return m_loadProblem; }

    // The changes. Each returns an empty text when it is written, else why
    // not, for the user; the change holds for this run either way.
    QString setEnabled(qsizetype index, bool enabled);
    QString move(qsizetype from, qsizetype to);
    // Appends an address that playerSourceAddress() accepts and that is not
    // listed yet, switched on.
    QString addPlayerUrl(const QString &address);
    // Only a player's address can go.
    QString remove(qsizetype index);
    // What the sources of one run did, as of `when`; skipped ones keep their
    // state, and sources no longer listed are passed over.
    QString record(const QList<SourceOutcome> &outcomes, const QDateTime &when);

private:
    struct Entry {
        DrawSource source;
        SourceState state;
    };

    static QList<Entry> defaultEntries();
    bool read();
    void addMissingSites();
    void keepBrokenFile();
    void forgetCredentials();
    QString write();

    QString m_path;
    BuiltInAddresses m_addresses;
    QList<Entry> m_entries;
    QString m_loadProblem;
    bool m_writable = true;
    // The player's addresses read with a user name or password, as kept
    // without them.
    QStringList m_strippedAddresses;
};

} // namespace ssq
