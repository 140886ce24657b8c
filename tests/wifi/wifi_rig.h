#pragma once
// The Wi-Fi tether under test against the simulated camera, all on 127.0.0.1: the tether
// announces only to the camera's own UDP port and listens for the call-back on a port of the
// system's choice. Time is a manual clock that moves on only while the sockets are idle.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "camera/wifi/wifi_tether.h"
#include "fakes/simulated_fuji_wifi_camera.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumivare::testing {

class WifiRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        camera_.setCallbackPort([this] { return tether_ ? tether_->listeningPort() : quint16(0); });
    }

    void TearDown() override
    {
        if (tether_ && tether_->running())
            stopTether();
        tether_.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    WifiNetwork loopback()
    {
        WifiNetwork network;
        network.announcePort = camera_.announcePort();
        network.callbackPort = 0;
        network.localAddresses = [this] { return localAddresses_; };
        network.announceTargets = [](const QStringList &, const QStringList &) {
            return QStringList{QStringLiteral("127.0.0.1")};
        };
        return network;
    }

    WifiTether &tether()
    {
        if (!tether_) {
            tether_ = std::make_unique<WifiTether>(preferences_, clock_, loopback());
            QObject::connect(tether_.get(), &WifiTether::shot, [this](const QString &path) { shots_.append(path); });
        }
        return *tether_;
    }

    void startTether()
    {
        running_ = std::make_unique<QCoro::Task<>>(tether().start([this] { return std::optional<QString>(folder()); }));
    }

    void stopTether()
    {
        bool done = false;
        auto stopping = [](WifiTether &wifi, bool &ended) -> QCoro::Task<> {
            co_await wifi.stop();
            ended = true;
        }(*tether_, done);
        ASSERT_TRUE(pumpUntil([&] { return done; })) << "stop did not end";
        drainEvents();
    }

    // Lets the sockets deliver for a moment, then moves the clock on by `step`, until the
    // condition holds; false when it has not after a generous amount of real time.
    bool pumpUntil(const std::function<bool()> &condition,
                   std::chrono::milliseconds step = std::chrono::milliseconds(50))
    {
        QDeadlineTimer deadline(30000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            settleBriefly();
            if (!condition())
                clock_.advance(step);
        }
        return true;
    }

    // Moves the clock on by `total` in small steps, letting the sockets deliver in between.
    void advance(std::chrono::milliseconds total, std::chrono::milliseconds step = std::chrono::milliseconds(50))
    {
        for (std::chrono::milliseconds done(0); done < total; done += step) {
            settleBriefly();
            clock_.advance(step);
        }
        settleBriefly();
    }

    static void settleBriefly()
    {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }

    bool reachReady()
    {
        return pumpUntil([this] { return tether().status() == WifiTetherStatus::ready; });
    }

    QString folder() const { return dir_.filePath(QStringLiteral("shots")); }
    QStringList savedFiles() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The time part of a picture saved now.
    QString stamp() const { return clock_.now().toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmmss")); }
    bool logHas(const QString &line) const { return tether_ && tether_->log().contains(line); }
    bool logHasPrefix(const QString &prefix) const
    {
        if (!tether_)
            return false;
        for (const QString &line : tether_->log())
            if (line.startsWith(prefix))
                return true;
        return false;
    }

    static QByteArray picture(int index, int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 31 + index * 7 + i / 251) & 0xFF);
        bytes.replace(0, 4, QByteArray::number(index).rightJustified(4, '0'));
        return bytes;
    }

    QTemporaryDir dir_;
    Preferences preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
    ManualClock clock_;
    SimulatedFujiWifiCamera camera_;
    QStringList localAddresses_{QStringLiteral("127.0.0.1")};
    std::unique_ptr<WifiTether> tether_;
    std::unique_ptr<QCoro::Task<>> running_;
    QStringList shots_;
};

} // namespace lumivare::testing
