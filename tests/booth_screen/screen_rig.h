/*
 * Runs the booth screen and its HTTP client in one thread, with the outside world replaced by
 * parts that a test can set. A test changes the host's fields, the library, the clock or the
 * render script, then calls fetch(), which sends a request and turns the event loop until the
 * reply is finished. The screen is built on first use, and started() must run before key(),
 * address() or a request, as these read the running screen.
 */
#pragma once
// The customer screen on 127.0.0.1 over a real library, a camera service talking to the scripted
// camera host, an in-memory credential store, a manual clock and a rendering the test controls;
// requests go through Qt's HTTP client.

#include "base/errors.h"
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "booth/screen/booth_screen.h"
#include "booth/screen/booth_screen_host.h"
#include "camera/camera_service.h"
#include "camera/pending_answer.h"
#include "channel/binary_messenger.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace lumivare::testing {

// Answers the screen's questions from plain fields that a test may change between two requests. A
// null session means that none is open, and an empty countdown that none is running. It owns none
// of the three services, so they have to outlive it.
class ScreenHost : public BoothScreenHost {
public:
    ScreenHost(Library &library, CameraService &camera, CredentialStore &store)
        : library_(library), camera_(camera), store_(store)
    {
    }

    Library &library() override { return library_; }
    CameraService &camera() override { return camera_; }
    CredentialStore &credentialStore() override { return store_; }
    std::optional<int> shutterCountdown() const override { return countdown; }
    BoothSessionPtr currentBoothSession() const override { return session; }
    bool mirrorsLiveView() const override { return mirror; }
    bool vietnamese() const override { return l10n::Language::instance().isVietnamese(); }

    std::optional<int> countdown;
    BoothSessionPtr session;
    bool mirror = false;

private:
    Library &library_;
    CameraService &camera_;
    CredentialStore &store_;
};

// Stands in for the engine: answers "jpeg:" + path, fails when told to, or waits until released.
class ScriptedRender {
public:
    // The callback keeps a pointer to this object, so the object must outlive the screen that
    // renders with it. The arguments are passed on by value and so live in the coroutine while it
    // waits at a gate.
    BoothScreenSetup::Renderer renderer()
    {
        return [this](QString path, Adjustments adjustments, int longSide) {
            return render(std::move(path), std::move(adjustments), longSide);
        };
    }

    void releaseAll()
    {
        // The list is emptied before the gates open, so a rendering that starts meanwhile adds its
        // gate to a new list and not to the one being walked through.
        for (PendingAnswer<bool> &gate : std::exchange(held, {}))
            gate.complete(true);
    }

    int calls = 0;
    int lastLongSide = 0;
    bool hold = false;
    std::optional<QString> failure;
    std::vector<PendingAnswer<bool>> held;

private:
    QCoro::Task<QByteArray> render(QString path, Adjustments, int longSide)
    {
        // Counted before the wait and before the failure, so calls includes renderings that are
        // held or that fail.
        ++calls;
        lastLongSide = longSide;
        if (hold) {
            PendingAnswer<bool> gate;
            // releaseAll() completes this copy while the coroutine awaits the local one, so both
            // must stand for the same answer.
            held.push_back(gate);
            co_await gate;
        }
        // Looked at after the gate, so a test can still choose the outcome while the rendering is
        // held.
        if (failure)
            throw StateError(*failure);
        co_return "jpeg:" + path.toUtf8();
    }
};

struct Answer {
    int status = 0;
    QByteArray body;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    bool has(const QByteArray &name) const { return headers.contains(name); }
    // A header that was not sent reads as an empty value; has() tells the two apart.
    QByteArray header(const QByteArray &name) const { return headers.value(name); }
};

class ScreenRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is shared by the whole process, so it is set anew before a test and reset
        // afterwards, and no test depends on the one before it.
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
    void TearDown() override
    {
        // The screen goes first, while the services it refers to still exist. The events it leaves
        // behind, such as deferred deletions, are then handled before the members are destroyed.
        screen_.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    BoothScreenSetup setup()
    {
        BoothScreenSetup setup;
        setup.bindAddress = QHostAddress(QHostAddress::LocalHost);
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // address() asks the screen for the real one.
        setup.port = 0;
        // Read at each call, so changing peer_ takes effect without a new screen.
        setup.peer = [this](const QHostAddress &connection) { return peer_.value_or(connection); };
        setup.interfaces = [this] { return interfaces_; };
        setup.render = render_.renderer();
        return setup;
    }
    BoothScreen &screen()
    {
        // Built on demand, so a test can first put a screen with another setup into screen_.
        if (!screen_)
            screen_ = std::make_unique<BoothScreen>(host_, prefs_, clock_, setup());
        return *screen_;
    }
    BoothScreen &started()
    {
        await(screen().start());
        return screen();
    }

    QString key() const
    {
        const QString url = screen_->url().value_or(QString());
        // Takes all that follows "?k=", so the key has to be the last thing in the screen's URL.
        return url.mid(url.indexOf(QLatin1String("?k=")) + 3);
    }
    QUrl address(const QString &pathAndQuery, bool withKey = true) const
    {
        QString target = pathAndQuery;
        // "/state.json" becomes "/state.json?k=…" and "/latest.jpg?v=1" becomes
        // "/latest.jpg?v=1&k=…".
        if (withKey)
            target += (target.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + QStringLiteral("k=") +
                      key();
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(screen_->port()).arg(target));
    }

    QNetworkReply *send(const QByteArray &method, const QString &pathAndQuery, bool withKey = true)
    {
        const QNetworkRequest request(address(pathAndQuery, withKey));
        if (method == "GET")
            return network_.get(request);
        if (method == "HEAD")
            return network_.head(request);
        // Any other method goes out with a small body.
        return network_.sendCustomRequest(request, method, QByteArray("body"));
    }
    static Answer finish(QNetworkReply *reply)
    {
        // The server answers on this same thread, so the wait has to keep the event loop turning;
        // a blocking wait would never end.
        EXPECT_TRUE(processEventsUntil([reply] { return reply->isFinished(); }));
        Answer answer;
        // Stays 0 when no HTTP answer came at all, which no expected status matches.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        for (const auto &[name, value] : reply->rawHeaderPairs())
            answer.headers.insert(name.toLower(), value);
        // The reply is deleted later by the event loop, so the caller must not use the pointer
        // after this call.
        reply->deleteLater();
        return answer;
    }
    Answer fetch(const QString &pathAndQuery, const QByteArray &method = "GET", bool withKey = true)
    {
        return finish(send(method, pathAndQuery, withKey));
    }

    // A small image file in the temporary folder, added to the library as a new shot now.
    PhotoPtr addShot(const QString &name, const QByteArray &bytes = "not really an image")
    {
        const QString path = temp_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return library_.add(path);
    }

    // Live view running, as the camera plug-in starts it.
    void startLiveView()
    {
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_EQ(await(camera_.startLiveView(true)), std::nullopt);
        ASSERT_TRUE(camera_.liveViewActive());
    }

    // Name, count, link and finished are set independently, so a test can build a session that has
    // a link but is not finished. The count need not match the library either.
    static BoothSessionPtr session(const QString &name, int shots, bool finished, std::optional<QString> link)
    {
        auto session = std::make_shared<BoothSession>();
        session->name = name;
        session->folder = QStringLiteral("/tmp/") + name;
        session->shots = shots;
        session->shareLink = std::move(link);
        if (finished)
            session->finished = QDateTime(QDate(2026, 1, 1), QTime(10, 0));
        return session;
    }

    // Members are destroyed in reverse order: the screen, declared last, goes first, and the
    // folder that holds the photos and the preferences file goes last. A new member that refers to
    // others belongs below them.
    QTemporaryDir temp_;
    ManualClock clock_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    CameraService camera_{link_.appSide(), clock_};
    Library library_{clock_};
    MemoryCredentialStore credentials_;
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    ScreenHost host_{library_, camera_, credentials_};
    ScriptedRender render_;
    std::optional<QHostAddress> peer_;
    QList<QHostAddress> interfaces_;
    QNetworkAccessManager network_;
    std::unique_ptr<BoothScreen> screen_;
};

} // namespace lumivare::testing
