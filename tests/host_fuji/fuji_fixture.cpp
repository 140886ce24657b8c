/*
 * Runs a Fujifilm tether against a simulated camera and turns the recorded commands, log and
 * folder into values that tests can compare. connect() builds the camera, openCamera() opens its
 * session, and createTether() starts the tether on it; startTether() joins the last two. Time
 * moves only through run() and settle(), which also wait for background saves, so results do not
 * depend on thread timing. mark() sets the point from which traffic() and logSinceMark() read.
 */
#include "fuji_fixture.h"

#include "host/camera/save_shot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <ostream>

namespace lumivare::testing {

using namespace std::chrono_literals;

bool Sent::operator==(const Sent &other) const
{
    if (opcode != other.opcode || parameters != other.parameters)
        return false;
    // Equality is therefore not transitive: an entry without data matches two writes of different
    // values that do not match each other.
    return !data || !other.data || *data == *other.data;
}

std::ostream &operator<<(std::ostream &out, const Sent &sent)
{
    out << ptp::hex(sent.opcode).toStdString() << '(';
    for (qsizetype i = 0; i < sent.parameters.size(); ++i)
        out << (i ? ", " : "") << ptp::hex(sent.parameters.at(i)).toStdString();
    out << ')';
    if (sent.data)
        out << " data " << sent.data->toHex().toStdString();
    return out;
}

QList<Sent> collapsed(const QList<Sent> &traffic)
{
    QList<Sent> out;
    // Only neighbours are merged, so A A B A becomes A B A. The first entry of a run is the one
    // kept.
    for (const Sent &sent : traffic)
        if (out.isEmpty() || !(out.last() == sent))
            out.append(sent);
    return out;
}

QList<Sent> only(const QList<Sent> &traffic, const QList<quint16> &opcodes)
{
    QList<Sent> out;
    for (const Sent &sent : traffic)
        if (opcodes.contains(sent.opcode))
            out.append(sent);
    return out;
}

qsizetype countOf(const QList<Sent> &traffic, const Sent &command)
{
    return std::count(traffic.cbegin(), traffic.cend(), command);
}

::testing::AssertionResult inOrder(const QStringList &log, const QStringList &expected)
{
    qsizetype at = 0;
    for (const QString &line : expected) {
        const qsizetype found = log.indexOf(line, at);
        if (found < 0)
            return ::testing::AssertionFailure() << "missing (in this order) \"" << line.toStdString() << "\" in\n  "
                                                 << log.join("\n  ").toStdString();
        // Searching goes on after the line just found, so a line expected twice must also be
        // logged twice.
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

void FujiFixture::SetUp()
{
    ASSERT_TRUE(root.isValid());
    folder = root.filePath("Lumivare");
}

void FujiFixture::TearDown()
{
    // reset() runs this as well, so there may be no tether left. Stopping comes before settle(),
    // which lets pending saves report while the tether still exists; the tether then goes before
    // the camera it was built on.
    if (tether)
        tether->stop();
    settle();
    tether.reset();
    camera.reset();
    browser.reset();
}

void FujiFixture::reset()
{
    TearDown();
    fuji.reset();
    simulated.reset();
    bus = std::make_shared<SimulatedUsbBus>(clock);
    logLines.clear();
    saved.clear();
}

// Only builds the camera. Objects added before openCamera() are part of the catalogue it reads,
// those added later are not.
void FujiFixture::connect(SimulatedFujiFeatures features)
{
    simulated = std::make_shared<SimulatedUsbCamera>(clock, simulatedFujiTetherPersonality(features));
    fuji = std::make_unique<SimulatedFujiUsb>(simulated);
}

void FujiFixture::openCamera()
{
    ASSERT_TRUE(simulated) << "connect first";
    ASSERT_NO_FATAL_FAILURE(openSimulated());
    ASSERT_TRUE(camera->catalogueComplete());
    mark();
}

void FujiFixture::startTether(bool catchUpExisting)
{
    openCamera();
    createTether(catchUpExisting);
}

void FujiFixture::createTether(bool catchUpExisting)
{
    ASSERT_TRUE(camera && camera->catalogueComplete());
    tether = std::make_unique<host::FujiTether>(
        *camera, catchUpExisting, [this] { return folder; }, logger(), savedRecorder(), clock);
    tether->start();
    settle();
}

void FujiFixture::settle()
{
    // No time passes in these rounds. A finished save can call back on this thread and make new
    // work due, which the next round picks up.
    for (int round = 0; round < 3; ++round) {
        clock.advance(0ms);
        host::shotWriter().waitForDone();
        QCoreApplication::processEvents();
    }
}

void FujiFixture::run(Milliseconds total, Milliseconds step)
{
    // Whole steps are taken, so a total of 25 ms with steps of 10 ms moves the clock by 30 ms.
    for (Milliseconds done{0}; done < total; done += step) {
        clock.advance(step);
        host::shotWriter().waitForDone();
        QCoreApplication::processEvents();
        // Runs what the finished saves made due at this same moment, before time moves on.
        clock.advance(0ms);
    }
}

QList<Sent> FujiFixture::traffic() const
{
    QList<Sent> sent;
    for (const SimulatedUsbCamera::Command &command : commandsSinceMark())
        sent.append({command.opcode, command.parameters, command.data});
    return sent;
}

void FujiFixture::mark()
{
    markCommands();
    logMark_ = logLines.size();
}

QMap<QString, QByteArray> FujiFixture::files() const
{
    QMap<QString, QByteArray> found;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            found.insert(name, file.readAll());
    }
    return found;
}

void FujiFixture::writeFile(const QString &name, const QByteArray &bytes) const
{
    // The folder does not exist until something is saved, and opening a file does not create its
    // directory.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList FujiFixture::savedNames() const
{
    QStringList names;
    for (const QString &path : saved)
        names << QFileInfo(path).fileName();
    return names;
}

QStringList FujiFixture::logSinceMark() const
{
    return logLines.mid(logMark_);
}

} // namespace lumivare::testing
