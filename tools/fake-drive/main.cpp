// Runs the fake Google Drive on its own:
//   lumivare-fake-drive [--port 8788] [--refresh-token TOKEN] [--drop-chance 0.2]
// then build with LUMIVARE_DRIVE_API_BASE and LUMIVARE_GOOGLE_TOKEN_URL pointing at the
// addresses it prints. The refresh token is accepted by the token endpoint; the access tokens it
// grants are accepted by Drive.
#include "fakes/fake_google_drive.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using lumivare::testing::FakeGoogleDrive;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumivare-fake-drive"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A fake Google Drive on 127.0.0.1 for Lumivare's uploads."));
    parser.addHelpOption();
    // The default differs from the 8787 of the fake backend, so both can run side by side without
    // options.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 8788)."),
                                        QStringLiteral("port"), QStringLiteral("8788"));
    const QCommandLineOption refreshOption(QStringLiteral("refresh-token"),
                                           QStringLiteral("A refresh token the token endpoint accepts (default "
                                                          "\"fake-refresh\")."),
                                           QStringLiteral("token"), QStringLiteral("fake-refresh"));
    const QCommandLineOption dropOption(QStringLiteral("drop-chance"),
                                        QStringLiteral("Chance (0 to 1) that an upload's connection drops midway."),
                                        QStringLiteral("chance"), QStringLiteral("0"));
    parser.addOption(portOption);
    parser.addOption(refreshOption);
    parser.addOption(dropOption);
    parser.process(application);

    // Both numbers are parsed before either is judged, and one message covers both. The ends of
    // the range count as valid: a chance of 0 or 1 passes, 1.5 exits with status 2, and so does a
    // port of 70000, which would not fit the quint16 below.
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool chanceOk = false;
    const double chance = parser.value(dropOption).toDouble(&chanceOk);
    if (!portOk || port > 65535 || !chanceOk || chance < 0 || chance > 1) {
        QTextStream(stderr) << "Bad --port or --drop-chance" << Qt::endl;
        return 2;
    }
    FakeGoogleDrive drive;
    // Status 1 means that the port could not be opened, as opposed to 2 for bad arguments.
    if (!drive.listen(quint16(port))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // Without the option, value() gives the default "fake-refresh", so a token is registered on
    // every run.
    drive.refreshTokens.insert(parser.value(refreshOption));
    // At the default of 0 the drop setting of the drive is not touched at all.
    if (chance > 0)
        drive.setRandomDrops(chance, 1);

    QTextStream out(stdout);
    // The addresses are printed after listen() has succeeded, and Qt::endl flushes them before the
    // event loop starts, so a reader or a script sees them at once.
    out << "Fake Google Drive at " << drive.address().toString() << Qt::endl
        << "Token endpoint at " << drive.tokenUrl() << Qt::endl;
    return application.exec();
}
