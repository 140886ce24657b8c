/*
 * Runs one endless round after another while the tether is on: find a camera, hold a session with
 * it, and after a failure report it, wait and begin again. The rounds, the announce and the
 * downloads are coroutines on one event loop, so the tether can be stopped, restarted or destroyed
 * during a co_await. A generation number tells them apart: starting and stopping both raise it,
 * and a coroutine that holds an older number gives up when it next checks. Stopping therefore
 * changes the state first, then wakes what is waiting, then waits for the loop to report its end.
 */
#include "camera/wifi/wifi_tether.h"

#include "base/enum_names.h"
#include "base/preferences.h"
#include "camera/wifi/fuji_ptp.h"
#include "camera/wifi/local_network.h"
#include "camera/wifi/standard_ptp.h"
#include "camera/wifi/wifi_errors.h"
#include "camera/wifi/wifi_tether_parts.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QSet>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcWifi, "lumivare.wifi")

// The user text and the log text of a failure of the loop.
struct FailureTexts {
    QString user;
    QString log;
};

// A read timeout gets a fixed translated text for the user while its own message goes to the log.
// An exception that is neither of the two Wi-Fi types has one text for both.
FailureTexts describe(const std::exception &error)
{
    if (const auto *timeout = dynamic_cast<const wifi::ReadTimeout *>(&error))
        return {l10n::tr(QStringLiteral("The camera stopped answering")), timeout->message()};
    if (const auto *wifiError = dynamic_cast<const wifi::WifiError *>(&error))
        return {wifiError->userText(), wifiError->message()};
    const QString text = errorText(error);
    return {text, text};
}

} // namespace

QString wifiTetherStatusName(WifiTetherStatus status)
{
    static constexpr EnumName<WifiTetherStatus> kNameRows[] = {
        {WifiTetherStatus::off, "off"},
        {WifiTetherStatus::searching, "searching"},
        {WifiTetherStatus::connecting, "connecting"},
        {WifiTetherStatus::ready, "ready"},
        {WifiTetherStatus::failed, "failed"},
    };
    static constexpr auto kNames = enumNames("WifiTetherStatus", kNameRows);
    return kNames.name(status);
}

WifiTether::WifiTether(Preferences &preferences, Clock &clock, WifiNetwork network, QObject *parent)
    : QObject(parent), preferences_(preferences), clock_(clock), network_(std::move(network)), pauses_(clock)
{
    // Fills only the hooks left empty, so a caller may replace just one. discover() calls both
    // without a test, and calling an empty std::function throws.
    if (!network_.localAddresses)
        network_.localAddresses = [] { return wifi::chooseLocalIPv4(wifi::machineInterfaces()); };
    if (!network_.announceTargets)
        network_.announceTargets = &wifi::announceTargets;
}

WifiTether::~WifiTether()
{
    // The loop's coroutines wake from the event loop, find the tether gone and end.
    running_ = false;
    ++generation_;
    closeDiscovery();
    pauses_.cancelAll();
    // A destructor cannot co_await close(), so the session is aborted instead.
    if (session_)
        session_->abort();
    session_.reset();
}

// Static and given a QPointer, so it can be asked after the tether is gone. Example: a loop holds
// 1, stop() makes the number 2 and a new start() 3; the old loop stays stale although running_ is
// true again.
bool WifiTether::isCurrent(const QPointer<WifiTether> &self, quint64 generation)
{
    return self && self->running_ && self->generation_ == generation;
}

quint16 WifiTether::listeningPort() const
{
    if (!discovery_ || !discovery_->listener.isListening())
        return 0;
    return discovery_->listener.serverPort();
}

void WifiTether::set(WifiTetherStatus status, std::optional<QString> error)
{
    // Called without an error, this clears the previous one.
    status_ = status;
    error_ = std::move(error);
    emit changed();
}

void WifiTether::addLog(const QString &line)
{
    log_.append(line);
    while (log_.size() > kMaxLogLines)
        log_.removeFirst();
    qCDebug(lcWifi).noquote() << line;
    emit changed();
}

// ---- the main loop -------------------------------------------------------------------------------

QCoro::Task<> WifiTether::start(FolderGetter folder)
{
    // Stored before the running test, so a second start() just swaps the folder getter; the
    // running loop uses it from the next picture on.
    folder_ = std::move(folder);
    if (running_)
        co_return;
    running_ = true;
    const quint64 generation = ++generation_;
    // Shared by this frame and run_, so end() can still be called on it when the tether no longer
    // exists.
    const std::shared_ptr<LoopRun> run = std::make_shared<LoopRun>();
    run_ = run;
    QPointer<WifiTether> self(this);

    while (isCurrent(self, generation)) {
        std::optional<FailureTexts> failure;
        try {
            const Found found = co_await discover(generation);
            if (isCurrent(self, generation))
                co_await session(found, generation);
        } catch (const WifiStopped &) {
        } catch (const std::exception &error) {
            // Only noted here, because a catch block may not contain co_await; the pause follows
            // below.
            failure = describe(error);
        }
        if (!self)
            break;
        // A stop leaves failure empty, and an error that surfaces after a stop is dropped, so
        // neither shows as failed.
        if (failure && isCurrent(self, generation)) {
            set(WifiTetherStatus::failed, failure->user);
            addLog(QStringLiteral("Connection ended: ") + failure->log);
            co_await pauses_.pause(kRetryPause);
            if (!self)
                break;
        }
        // Needed before the next round, which listens on the same callback port again.
        co_await closeOwn(generation);
        if (!self)
            break;
    }
    if (self)
        co_await closeOwn(generation);
    run->end();
}

QCoro::Task<> WifiTether::stop()
{
    QPointer<WifiTether> self(this);
    running_ = false;
    ++generation_;
    // Copied now, since a start() during the waits below replaces run_.
    const std::shared_ptr<LoopRun> run = run_;
    closeDiscovery();
    pauses_.cancelAll();
    // Taken out of the member before the wait, so closeOwn() in the ending loop finds nothing to
    // close a second time.
    const std::shared_ptr<wifi::Ptp> session = std::move(session_);
    session_.reset();
    if (session)
        co_await session->close();
    if (run && !run->ended) {
        PendingAnswer<bool> ended;
        run->waiting.push_back(ended);
        co_await ended;
    }
    if (!self || running_)
        co_return; // gone, or started again meanwhile
    set(WifiTetherStatus::off);
}

// The generation tests keep an old loop that ends late from closing what a newer loop has opened.
QCoro::Task<> WifiTether::closeOwn(quint64 generation)
{
    if (discovery_ && discovery_->generation == generation)
        closeDiscovery();
    if (session_ && sessionGeneration_ == generation) {
        const std::shared_ptr<wifi::Ptp> session = std::move(session_);
        session_.reset();
        co_await session->close();
    }
}

// ---- the session ---------------------------------------------------------------------------------

QCoro::Task<> WifiTether::session(Found found, quint64 generation)
{
    QPointer<WifiTether> self(this);
    set(WifiTetherStatus::connecting);
    co_await pauses_.pause(kConnectPause);
    if (!isCurrent(self, generation))
        throw WifiStopped();

    const bool ptpIp = usePtpIp_;
    std::shared_ptr<wifi::Ptp> ptp;
    if (ptpIp)
        ptp = std::make_shared<wifi::StandardPtp>(clock_);
    else
        ptp = std::make_shared<wifi::FujiPtp>(clock_);
    // Published before connecting, so that stop() and the destructor can reach a handshake in
    // progress.
    session_ = ptp;
    sessionGeneration_ = generation;

    std::optional<QString> handshakeName;
    std::exception_ptr handshakeError;
    QString handshakeText;
    const wifi::LogLine log = [self](const QString &line) {
        if (self)
            self->addLog(line);
    };
    try {
        co_await ptp->connect(found.ip, found.port);
        handshakeName = co_await ptp->init(log);
    } catch (const std::exception &error) {
        // Held back until the generation is checked: a handshake broken by stop() must not count
        // as a failure and switch the transport.
        handshakeError = std::current_exception();
        handshakeText = errorText(error);
    }
    if (!isCurrent(self, generation))
        throw WifiStopped();
    if (handshakeError) {
        addLog((ptpIp ? QStringLiteral("PTP/IP") : QStringLiteral("Fuji")) + QStringLiteral(" handshake failed: ") +
               handshakeText);
        // Fuji is tried first, then PTP/IP, then Fuji again. A handshake that succeeds leaves the
        // choice alone, so the next connection starts with the transport that worked.
        usePtpIp_ = !ptpIp;
        set(WifiTetherStatus::connecting, l10n::tr(QStringLiteral("If the camera asks, press OK to allow Lumivare")));
        std::rethrow_exception(handshakeError);
    }

    // This name is also the key under which handled pictures are remembered.
    camera_ = found.name ? found.name : handshakeName ? handshakeName : QStringLiteral("Camera");
    emit changed();
    co_await ptp->openSession();
    if (!isCurrent(self, generation))
        throw WifiStopped();
    set(WifiTetherStatus::ready);
    addLog(QStringLiteral("Connected to ") + *camera_ + QStringLiteral(" over Wi-Fi (") + ptp->name() +
           QStringLiteral(")"));

    // The set starts empty, so the first poll of every session takes every picture listed.
    QSet<quint32> handled;
    while (isCurrent(self, generation) && self->session_ == ptp) {
        const QList<quint32> handles = co_await ptp->objectHandles();
        for (const quint32 handle : handles) {
            if (!isCurrent(self, generation))
                throw WifiStopped();
            if (handled.contains(handle))
                continue;
            const bool done = co_await download(ptp, handle, generation);
            // A handle left out is tried again at the next poll. A picture that cannot be saved
            // gives false, false, then true at the third failure, and is then left alone.
            if (done)
                handled.insert(handle);
        }
        if (!isCurrent(self, generation))
            break;
        co_await pauses_.pause(kPollInterval);
    }
}

} // namespace lumivare
