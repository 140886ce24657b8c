#include "fuji_fixture.h"

#include "host/camera/fuji/fuji_shot_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <ostream>

namespace lumivare::testing {

using namespace std::chrono_literals;

bool Sent::operator==(const Sent &other) const
{
    if (opcode != other.opcode || parameters != other.parameters)
        return false;
    return !data || !other.data || *data == *other.data;
}

std::ostream &operator<<(std::ostream &out, const Sent &sent)
{
    out << host::hex(sent.opcode).toStdString() << '(';
    for (qsizetype i = 0; i < sent.parameters.size(); ++i)
        out << (i ? ", " : "") << host::hex(sent.parameters.at(i)).toStdString();
    out << ')';
    if (sent.data)
        out << " data " << sent.data->toHex().toStdString();
    return out;
}

QByteArray u16Data(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QList<Sent> collapsed(const QList<Sent> &traffic)
{
    QList<Sent> out;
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
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

void FujiFixture::SetUp()
{
    ASSERT_TRUE(root.isValid());
    folder = root.filePath("Lumivare");
    browser = std::make_unique<host::UsbCameraBrowser>(bus, clock, [this](const QString &line) { logLines << line; });
}

void FujiFixture::TearDown()
{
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
    device.reset();
    bus = std::make_shared<SimulatedUsbBus>(clock);
    browser = std::make_unique<host::UsbCameraBrowser>(bus, clock, [this](const QString &line) { logLines << line; });
    logLines.clear();
    savedPaths.clear();
}

void FujiFixture::connect(SimulatedFujiFeatures features)
{
    device = std::make_shared<SimulatedUsbCamera>(clock, simulatedFujiTetherPersonality(features));
    fuji = std::make_unique<SimulatedFujiUsb>(device);
}

void FujiFixture::openCamera()
{
    ASSERT_TRUE(device) << "connect first";
    ASSERT_NO_FATAL_FAILURE(attachAndOpen(clock, *bus, device, *browser, camera));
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
        *camera, catchUpExisting, [this] { return folder; }, [this](const QString &line) { logLines << line; },
        [this](const QString &path) { savedPaths << path; }, clock);
    tether->start();
    settle();
}

void FujiFixture::settle()
{
    for (int round = 0; round < 3; ++round) {
        clock.advance(0ms);
        host::shotStorePool().waitForDone();
        QCoreApplication::processEvents();
    }
}

void FujiFixture::run(Milliseconds total, Milliseconds step)
{
    for (Milliseconds done{0}; done < total; done += step) {
        clock.advance(step);
        host::shotStorePool().waitForDone();
        QCoreApplication::processEvents();
        clock.advance(0ms);
    }
}

QList<Sent> FujiFixture::traffic() const
{
    QList<Sent> sent;
    const auto &commands = device->commands();
    for (qsizetype i = commandMark_; i < commands.size(); ++i)
        sent.append({commands.at(i).opcode, commands.at(i).parameters, commands.at(i).data});
    return sent;
}

void FujiFixture::mark()
{
    commandMark_ = device->commands().size();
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
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList FujiFixture::savedNames() const
{
    QStringList names;
    for (const QString &path : savedPaths)
        names << QFileInfo(path).fileName();
    return names;
}

QStringList FujiFixture::logSinceMark() const
{
    return logLines.mid(logMark_);
}

} // namespace lumivare::testing
