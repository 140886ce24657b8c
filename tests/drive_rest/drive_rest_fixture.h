/*
 * Gives each test its own fake server, scratch folder and manual clock, and joins them to one
 * client in SetUp. The server must listen before the client is built, because the client's
 * settings take its address. The token callbacks work on members of the fixture, so a test steers
 * authorisation by changing one member and reads the effect from another.
 */
#pragma once
// A REST client talking to a fresh fake Google Drive on 127.0.0.1, signed in with the token
// that the fake accepts.

#include "base/manual_clock.h"
#include "cloud/drive_rest/drive_rest_client.h"
#include "fakes/fake_google_drive.h"
#include "support/event_loop.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class DriveRestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.listen());
        ASSERT_TRUE(folder.isValid());
        client = std::make_unique<DriveRestClient>(
            clock, DriveRestSettings{drive.address().toString(), QStringLiteral("https://drive.example.test")},
            &network);
        DriveTokens tokens;
        // Reads the member at each request, not once at binding, so a test may reset or replace
        // token after SetUp.
        tokens.token = [this](std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
            const std::optional<QString> given = token;
            co_return given;
        };
        tokens.forgetDesktopToken = [this] { ++forgotten; };
        client->bind(std::move(tokens));
    }

    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Requests whose path begins with the text, of any method.
    qsizetype requestsUnder(const QString &pathStart) const
    {
        qsizetype count = 0;
        for (const HttpRequest &request : drive.requests())
            count += request.path.startsWith(pathStart) ? 1 : 0;
        return count;
    }

    FakeGoogleDrive drive;
    QNetworkAccessManager network;
    ManualClock clock;
    QTemporaryDir folder;
    // Declared after the clock and the network it is built with, so it is destroyed before them.
    std::unique_ptr<DriveRestClient> client;
    std::optional<QString> token = QStringLiteral("drive-access");
    int forgotten = 0;
};

} // namespace lumivare::testing
