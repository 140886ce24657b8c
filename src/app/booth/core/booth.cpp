/*
 * Keeps the booth's sessions, the last started or resumed first, and writes them with the current
 * one to the preferences. start() and resume() move a session to the front, save, and then have
 * the host open its folder; the library's changed signal leads back to libraryChanged(), which
 * refreshes the shot count. load() comes first: it connects that signal, and save() writes nothing
 * before it has run.
 */
#include "booth/core/booth.h"

#include "base/errors.h"
#include "base/preferences.h"
#include "booth/core/booth_host.h"
#include "booth/core/booth_paths.h"
#include "l10n/tr.h"
#include "library/library.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <exception>

namespace lumivare {

namespace {

const QString kSessionsKey = QStringLiteral("booth.sessions");
const QString kCurrentKey = QStringLiteral("booth.current");

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw FileSystemError(
            l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), folder}}));
}

} // namespace

Booth::Booth(BoothHost &host, BoothUploader &uploader, Preferences &preferences, Clock &clock, QObject *parent)
    : QObject(parent), host_(host), uploader_(uploader), preferences_(preferences), clock_(clock)
{
}

Booth::~Booth() = default;

QDateTime Booth::now() const
{
    return clock_.now().toLocalTime();
}

int Booth::photoCount() const
{
    return int(host_.library().photos().size());
}

// A stored session counts only while the library has its folder open. With another folder open
// this gives null but storedCurrent_ stays, so returning to the folder makes the session current
// again.
Booth::SessionRef Booth::currentSession() const
{
    const std::optional<QString> &open = host_.library().root();
    if (!storedCurrent_ || !open || !samePath(*open, storedCurrent_->folder))
        return nullptr;
    return storedCurrent_;
}

BoothSessionPtr Booth::current() const
{
    return currentSession();
}

bool Booth::active() const
{
    const SessionRef session = currentSession();
    return session && !session->finished;
}

QList<BoothSessionPtr> Booth::recent() const
{
    return QList<BoothSessionPtr>(sessions_.cbegin(), sessions_.cend());
}

int Booth::shots() const
{
    const SessionRef session = currentSession();
    return session ? session->shots : 0;
}

// A finished session stands still, an open one runs on to now(): started 14:00 and closed 14:25
// gives 1,500,000 ms however late it is asked.
Milliseconds Booth::elapsed() const
{
    const SessionRef session = currentSession();
    if (!session)
        return Milliseconds(0);
    return Milliseconds(session->started.msecsTo(session->finished.value_or(now())));
}

// Matches the pointer, not the folder or name, so an equal copy made elsewhere is not found.
Booth::SessionRef Booth::find(const BoothSessionPtr &session) const
{
    for (const SessionRef &entry : sessions_)
        if (entry == session)
            return entry;
    return nullptr;
}

void Booth::load()
{
    loaded_ = true;
    sessions_.clear();
    storedCurrent_.reset();
    const QJsonDocument document =
        QJsonDocument::fromJson(preferences_.text(kSessionsKey, QStringLiteral("[]")).toUtf8());
    const QDateTime loadedAt = now();
    for (const QJsonValue &element : document.array()) {
        // The first entry that is no object or fails to parse ends the reading; those before it
        // are kept.
        if (!element.isObject())
            break;
        try {
            sessions_.append(std::make_shared<BoothSession>(BoothSession::fromJson(element.toObject(), loadedAt)));
        } catch (const Error &) {
            break;
        }
    }
    if (const std::optional<QString> folder = preferences_.text(kCurrentKey)) {
        for (const SessionRef &session : sessions_) {
            if (session->folder == *folder) {
                storedCurrent_ = session;
                break;
            }
        }
    }
    // A second load() would otherwise connect again and run libraryChanged() twice for each
    // change.
    disconnect(libraryConnection_);
    libraryConnection_ = connect(&host_.library(), &Library::changed, this, &Booth::libraryChanged);
    lastSeen_ = currentSession();
    routeUploads();
    emit changed();
}

void Booth::save()
{
    if (!loaded_)
        return;
    json::Array list;
    for (const SessionRef &session : sessions_)
        list.add(session->toJson());
    preferences_.setText(kSessionsKey, QString::fromUtf8(json::write(list)));
    if (storedCurrent_)
        preferences_.setText(kCurrentKey, storedCurrent_->folder);
    else
        preferences_.remove(kCurrentKey);
}

QString Booth::sessionRoot() const
{
    const QString root = normalPath(host_.library().root().value_or(host_.defaultFolder()));
    // With a session's own folder open, a new session goes beside it, not inside: /photos/anna
    // gives /photos.
    for (const SessionRef &session : sessions_)
        if (samePath(session->folder, root))
            return QFileInfo(root).path();
    return root;
}

void Booth::add(const SessionRef &session)
{
    storedCurrent_ = session;
    sessions_.prepend(session);
    // New sessions enter at the front, so the cut falls on those at the back; their folders on
    // disk are not touched here.
    while (sessions_.size() > kMaxSessions)
        sessions_.removeLast();
    routeUploads();
    save();
}

QCoro::Task<BoothSessionPtr> Booth::start(std::optional<QString> label, bool linkToDrive,
                                          std::optional<QString> orderId)
{
    // The booth can be destroyed while the coroutine is suspended, so members are touched after an
    // await only if this is still set.
    QPointer<Booth> self(this);
    busy_ = true;
    problem_.reset();
    emit changed();

    SessionRef session;
    std::exception_ptr failure;
    try {
        const QDateTime started = now();
        const QDir root(sessionRoot());
        const QString name = uniqueName(sessionName(started, label), [&root](const QString &candidate) {
            return QFileInfo::exists(root.filePath(candidate));
        });
        auto made = std::make_shared<BoothSession>();
        made->name = name;
        made->started = started;
        made->folder = root.filePath(name);
        made->orderId = orderId;
        // Made before add(), so a folder that cannot be created leaves no session in the list.
        makeFolder(made->folder);
        session = made;
        add(session);
        auto opening = host_.openFolder(session->folder);
        co_await opening;
        if (self && linkToDrive) {
            auto linking = linkDrive(session);
            co_await linking;
        }
    } catch (...) {
        // Held back until busy_ is cleared and listeners are told, then rethrown to the caller.
        failure = std::current_exception();
    }
    if (self) {
        busy_ = false;
        lastSeen_ = currentSession();
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return session;
}

QCoro::Task<> Booth::resume(BoothSessionPtr session)
{
    QPointer<Booth> self(this);
    // A session dropped from the list is no longer found and comes back as a copy the booth can
    // change.
    SessionRef entry = find(session);
    if (entry)
        sessions_.removeOne(entry);
    else
        entry = std::make_shared<BoothSession>(*session);
    sessions_.prepend(entry);
    storedCurrent_ = entry;
    routeUploads();
    save();
    makeFolder(entry->folder);
    auto opening = host_.openFolder(entry->folder);
    co_await opening;
    if (!self)
        co_return;
    lastSeen_ = currentSession();
    emit changed();
}

void Booth::close()
{
    // A second close returns here, so the first finishing time stands. The session remains
    // current, but active() turns false.
    const SessionRef session = currentSession();
    if (!session || session->finished)
        return;
    session->finished = now();
    session->shots = photoCount();
    save();
    emit changed();
}

void Booth::shotArrived(const QString &path)
{
    const SessionRef session = currentSession();
    if (!session || !samePath(QFileInfo(path).absolutePath(), session->folder))
        return;
    // Taken from the library rather than counted up, so a photo reported twice does not count
    // twice.
    session->shots = photoCount();
    save();
    emit changed();
}

void Booth::libraryChanged()
{
    const SessionRef session = currentSession();
    const SessionRef previous = lastSeen_;
    // Set before the signal goes out; the old value tells below whether the session itself
    // changed, which is announced but needs no save.
    lastSeen_ = session;
    if (session && session->shots != photoCount()) {
        session->shots = photoCount();
        save();
        emit changed();
    } else if (session != previous) {
        emit changed();
    }
}

} // namespace lumivare
