#include "history/sourcesettings.h"

#include "draws/datafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace ssq {

namespace {

const QString kSourcesArray = QStringLiteral("sources");
const QString kKind = QStringLiteral("kind");
const QString kEnabled = QStringLiteral("enabled");
const QString kAddress = QStringLiteral("address");
const QString kLastSuccess = QStringLiteral("lastSuccess");
const QString kLastAdded = QStringLiteral("lastAdded");
const QString kLastFailure = QStringLiteral("lastFailure");
const QString kLastFailureReason = QStringLiteral("lastFailureReason");

// The kinds as the file names them: words a person editing it can read.
QString kindWord(DrawSourceKind kind)
{
    switch (kind) {
    case DrawSourceKind::Official:
        return QStringLiteral("official");
    case DrawSourceKind::ResultsSite:
        return QStringLiteral("results-site");
    case DrawSourceKind::Table500:
        return QStringLiteral("500");
    case DrawSourceKind::Zhcw:
        return QStringLiteral("zhcw");
    case DrawSourceKind::Text17500:
        return QStringLiteral("17500");
    case DrawSourceKind::PlayerUrl:
        break;
    }
    return QStringLiteral("url");
}

std::optional<DrawSourceKind> kindOfWord(const QString &word)
{
    for (const DrawSourceKind kind : { DrawSourceKind::Official, DrawSourceKind::ResultsSite, DrawSourceKind::PlayerUrl,
             DrawSourceKind::Table500, DrawSourceKind::Zhcw, DrawSourceKind::Text17500 }) {
        if (word == kindWord(kind))
            return kind;
    }
    return std::nullopt;
}

// A switch as QSettings writes a bool; "1", "yes" or a typo is no switch.
std::optional<bool> switchOf(const QVariant &value)
{
    const QString text = value.toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

// A moment as written: ISO 8601 in UTC. Absent is never; anything else that
// does not read as a moment makes no sense.
std::optional<QDateTime> momentOf(const QVariant &value)
{
    if (!value.isValid())
        return QDateTime();
    const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QString momentText(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

QString shownMoment(const QDateTime &moment, const QTimeZone &zone)
{
    return moment.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// `text` as an http or https address with a host; surrounding blanks do not
// count.
std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// A user name, a password, or an empty "@" before the host.
bool carriesUserInfo(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo) != url;
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// QSettings writes through QSaveFile, which gives the new file the
// permissions of the one it replaces: a file made owner-only beforehand,
// empty when there was none, keeps every later one so from its first byte.
// A file system without permissions refuses or ignores it; the write goes
// on all the same.
void keepOwnerOnly(const QString &path)
{
    QFile file(path);
    if (file.exists())
        file.setPermissions(kOwnerOnly);
    else
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

} // namespace

QString sourceStateText(const SourceState &state, const QTimeZone &shownZone)
{
    const bool failedLast = state.lastFailure.isValid()
        && (!state.lastSuccess.isValid() || state.lastFailure > state.lastSuccess);
    if (failedLast) {
        return state.lastFailureReason.isEmpty()
            ? QStringLiteral("%1 失败").arg(shownMoment(state.lastFailure, shownZone))
            : QStringLiteral("%1 失败：%2").arg(shownMoment(state.lastFailure, shownZone), state.lastFailureReason);
    }
    if (state.lastSuccess.isValid()) {
        return state.lastAdded > 0
            ? QStringLiteral("%1 新增 %2 期").arg(shownMoment(state.lastSuccess, shownZone)).arg(state.lastAdded)
            : QStringLiteral("%1 没有新的开奖").arg(shownMoment(state.lastSuccess, shownZone));
    }
    return QStringLiteral("尚未使用");
}

std::optional<QString> playerSourceAddress(const QString &text)
{
    const std::optional<QUrl> url = webAddress(text);
    if (!url || carriesUserInfo(*url))
        return std::nullopt;
    return url->toString(QUrl::FullyEncoded);
}

QString playerSourceRefusal(const QString &text)
{
    const std::optional<QUrl> url = webAddress(text);
    if (!url)
        return QStringLiteral("请输入以 http:// 或 https:// 开头的网址。");
    if (carriesUserInfo(*url))
        return QStringLiteral("网址不能带用户名或密码，请去掉“用户名:密码@”这一段。");
    return {};
}

QString sourceSettingsFilePath()
{
    return configFolderPath() + QStringLiteral("sources.ini");
}

SourceSettings::SourceSettings(QString path, BuiltInAddresses addresses)
    : m_path(std::move(path))
    , m_addresses(std::move(addresses))
{
    if (read()) {
        if (!m_strippedAddresses.isEmpty())
            forgetCredentials();
        return;
    }
    m_entries = defaultEntries();
    m_strippedAddresses.clear();
    keepBrokenFile();
}

// True when the file is missing, empty, or lists sources that make sense;
// then m_entries holds them (nothing for a missing or empty file).
bool SourceSettings::read()
{
    const QFileInfo info(m_path);
    if (!info.exists() || (info.isFile() && info.size() == 0)) {
        m_entries = defaultEntries();
        return true;
    }
    if (!info.isFile())
        return false;
    QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    bool counted = false;
    const int size = settings.value(kSourcesArray + QStringLiteral("/size")).toInt(&counted);
    if (!counted || size < 2)
        return false;

    settings.beginReadArray(kSourcesArray);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const std::optional<DrawSourceKind> kind = kindOfWord(settings.value(kKind).toString());
        const std::optional<bool> enabled = switchOf(settings.value(kEnabled));
        const std::optional<QDateTime> lastSuccess = momentOf(settings.value(kLastSuccess));
        const std::optional<QDateTime> lastFailure = momentOf(settings.value(kLastFailure));
        bool addedRead = true;
        const int lastAdded = settings.value(kLastAdded, 0).toInt(&addedRead);
        if (!kind || !enabled || !lastSuccess || !lastFailure || !addedRead || lastAdded < 0)
            return false;
        Entry entry { { *kind, {}, *enabled },
            { *lastSuccess, lastAdded, *lastFailure, settings.value(kLastFailureReason).toString() } };
        if (*kind == DrawSourceKind::PlayerUrl) {
            const std::optional<QUrl> url = webAddress(settings.value(kAddress).toString());
            if (!url)
                return false;
            // A user name and password are taken off, not the source: it
            // keeps its place, its switch and its state, and reads the same
            // host and path as before, without sending them; a site that
            // wants them says so in its state line (返回 HTTP 401) rather
            // than a source vanishing without a word. Dropping it would
            // have left them in the file until the next change.
            entry.source.address = url->adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
            if (carriesUserInfo(*url))
                m_strippedAddresses.append(entry.source.address);
        }
        if (indexOf(entry.source) >= 0) {
            // The same address with and without a password is one source,
            // in the place of the first: no reason to set the file aside
            // (and copy the password with it).
            if (m_strippedAddresses.contains(entry.source.address))
                continue;
            return false; // listed twice
        }
        m_entries.append(entry);
    }
    settings.endArray();
    if (indexOf({ DrawSourceKind::Official, {}, true }) < 0 || indexOf({ DrawSourceKind::ResultsSite, {}, true }) < 0)
        return false;
    addMissingSites();
    return true;
}

// A file from before the other draw sites came lists none of them: they take
// their default places, 500彩票网 and 中彩网 after the official notices (on),
// 17500 at the end (off), and the player's order of the rest stands.
void SourceSettings::addMissingSites()
{
    qsizetype after = indexOf({ DrawSourceKind::Official, {}, true });
    for (const DrawSourceKind kind : { DrawSourceKind::Table500, DrawSourceKind::Zhcw }) {
        const qsizetype at = indexOf({ kind, {}, true });
        if (at < 0)
            m_entries.insert(++after, Entry { { kind, {}, true }, {} });
        else
            after = std::max(after, at);
    }
    if (indexOf({ DrawSourceKind::Text17500, {}, true }) < 0)
        m_entries.append(Entry { { DrawSourceKind::Text17500, {}, false }, {} });
}

// A copy beside the file, under a name no earlier copy holds, so that what
// the user had is never lost; then the defaults replace it.
void SourceSettings::keepBrokenFile()
{
    QString copy = m_path + QStringLiteral(".broken");
    for (int n = 2; QFileInfo::exists(copy) && n < 100; ++n)
        copy = m_path + QStringLiteral(".broken.%1").arg(n);
    // The copy holds what the file held, and QFile::copy() gives it the
    // file's permissions: owner-only first, the copy after too (the file
    // may be another's, or its permissions refused).
    QFile::setPermissions(m_path, kOwnerOnly);
    if (QFileInfo::exists(copy) || !QFile::copy(m_path, copy)) {
        m_writable = false;
        m_loadProblem = QStringLiteral("数据来源设置文件 %1 无法使用，本次使用默认设置，更改不会保存。")
                            .arg(nativePath(m_path));
        return;
    }
    QFile::setPermissions(copy, kOwnerOnly);
    m_loadProblem
        = QStringLiteral("数据来源设置文件无法使用，已恢复默认设置；原文件另存为 %1。").arg(nativePath(copy));
    if (const QString failure = write(); !failure.isEmpty())
        m_loadProblem += failure;
}

// Written anew at once: the user name and password would otherwise stay in
// the file until the next change.
void SourceSettings::forgetCredentials()
{
    QStringList names;
    for (const QString &address : std::as_const(m_strippedAddresses))
        names.append(drawSourceName({ DrawSourceKind::PlayerUrl, address, true }));
    names.removeDuplicates();
    m_loadProblem = QStringLiteral("数据来源不保存网址中的用户名和密码，已从%1 中去掉。").arg(names.join(u'、'));
    if (const QString failure = write(); !failure.isEmpty())
        m_loadProblem += failure;
}

QList<SourceSettings::Entry> SourceSettings::defaultEntries()
{
    return { { { DrawSourceKind::Official, {}, true }, {} }, { { DrawSourceKind::Table500, {}, true }, {} },
        { { DrawSourceKind::Zhcw, {}, true }, {} }, { { DrawSourceKind::ResultsSite, {}, true }, {} },
        // The whole history each time: for filling a long gap, by choice.
        { { DrawSourceKind::Text17500, {}, false }, {} } };
}

QList<DrawSource> SourceSettings::sources() const
{
    QList<DrawSource> sources;
    for (const Entry &entry : m_entries) {
        DrawSource source = entry.source;
        switch (source.kind) {
        case DrawSourceKind::Official:
            source.address = m_addresses.official;
            break;
        case DrawSourceKind::ResultsSite:
            source.address = m_addresses.resultsSite;
            break;
        case DrawSourceKind::Table500:
            source.address = m_addresses.table500;
            break;
        case DrawSourceKind::Zhcw:
            source.address = m_addresses.zhcw;
            break;
        case DrawSourceKind::Text17500:
            source.address = m_addresses.text17500;
            break;
        case DrawSourceKind::PlayerUrl:
            break;
        }
        sources.append(source);
    }
    return sources;
}

qsizetype SourceSettings::indexOf(const DrawSource &source) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const DrawSource &held = m_entries.at(i).source;
        if (held.kind == source.kind
            && (held.kind != DrawSourceKind::PlayerUrl || held.address == source.address))
            return i;
    }
    return -1;
}

QString SourceSettings::setEnabled(qsizetype index, bool enabled)
{
    m_entries[index].source.enabled = enabled;
    return write();
}

QString SourceSettings::move(qsizetype from, qsizetype to)
{
    m_entries.move(from, to);
    return write();
}

QString SourceSettings::addPlayerUrl(const QString &address)
{
    Q_ASSERT(playerSourceAddress(address) == address);
    const DrawSource source { DrawSourceKind::PlayerUrl, address, true };
    Q_ASSERT(indexOf(source) < 0);
    m_entries.append({ source, {} });
    return write();
}

QString SourceSettings::remove(qsizetype index)
{
    Q_ASSERT(m_entries.at(index).source.kind == DrawSourceKind::PlayerUrl);
    m_entries.removeAt(index);
    return write();
}

QString SourceSettings::record(const QList<SourceOutcome> &outcomes, const QDateTime &when)
{
    bool changed = false;
    for (const SourceOutcome &outcome : outcomes) {
        const qsizetype index = indexOf(outcome.source);
        if (index < 0 || outcome.kind == SourceOutcome::Kind::Skipped)
            continue;
        SourceState &state = m_entries[index].state;
        if (outcome.kind == SourceOutcome::Kind::Succeeded) {
            state.lastSuccess = when;
            state.lastAdded = outcome.added;
        } else {
            state.lastFailure = when;
            state.lastFailureReason = outcome.reason;
        }
        changed = true;
    }
    return changed ? write() : QString();
}

QString SourceSettings::write()
{
    if (!m_writable)
        return QStringLiteral("数据来源设置本次不会保存。");
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    keepOwnerOnly(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.clear();
    settings.beginWriteArray(kSourcesArray, int(m_entries.size()));
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        settings.setArrayIndex(i);
        settings.setValue(kKind, kindWord(entry.source.kind));
        settings.setValue(kEnabled, entry.source.enabled);
        if (entry.source.kind == DrawSourceKind::PlayerUrl)
            settings.setValue(kAddress, entry.source.address);
        if (entry.state.lastSuccess.isValid()) {
            settings.setValue(kLastSuccess, momentText(entry.state.lastSuccess));
            settings.setValue(kLastAdded, entry.state.lastAdded);
        }
        if (entry.state.lastFailure.isValid()) {
            settings.setValue(kLastFailure, momentText(entry.state.lastFailure));
            settings.setValue(kLastFailureReason, entry.state.lastFailureReason);
        }
    }
    settings.endArray();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("数据来源设置无法保存到 %1。").arg(nativePath(m_path));
    return {};
}

} // namespace ssq
