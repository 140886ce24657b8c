/*
 * Puts a simulated Canon camera on the test bus, runs an event tether on its session and turns the
 * commands the camera recorded into text or times. The recording is never cleared: a mark holds an
 * index and an instant, and the queries look only at what came after it. Connecting and triggering
 * both move the mark, so earlier results must be read before the next trigger.
 */
#include "canon_rig.h"

#include "ptp/little_endian.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace lumivare::testing {

CanonRig::CanonRig(const QString &model) : startMs_(clock.now().toMSecsSinceEpoch())
{
    simulated = std::make_shared<SimulatedUsbCamera>(clock, SimulatedCanon::personality(model));
    canon = std::make_unique<SimulatedCanon>(simulated);
}

CanonRig::~CanonRig()
{
    // The tether goes while the session, clock and folder it was given still exist.
    tether.reset();
}

void CanonRig::connect()
{
    ASSERT_NO_FATAL_FAILURE(openSimulated());
    mark();
}

void CanonRig::startTether()
{
    // A test may connect first to prepare the camera; the open session is then reused.
    if (!camera) {
        ASSERT_NO_FATAL_FAILURE(connect());
    }
    tether = std::make_unique<host::EventTether>(
        host::EventTether::Maker::canon, camera->ptpSession(), [this] { return folder; }, logger(), savedRecorder(),
        clock);
    tether->start();
    advance(0ms);
}

void CanonRig::mark()
{
    mark_ = canon->traffic().size();
    markMs_ = clock.now().toMSecsSinceEpoch();
}

host::ErrorText CanonRig::trigger(Milliseconds allow)
{
    mark();
    return triggerAndWait(*tether, clock, allow);
}

QStringList CanonRig::traffic() const
{
    QStringList lines;
    const QList<SimulatedCanon::Traffic> &all = canon->traffic();
    for (qsizetype i = mark_; i < all.size(); ++i) {
        const SimulatedCanon::Traffic &command = all.at(i);
        QString line = QString::number(command.opcode, 16).toUpper();
        // A property set carries size, code and value as three words, so the code is at byte 4 and
        // the value at byte 8. Shorter data falls through to the parameters.
        if (command.data && command.data->size() >= 12) {
            line += QStringLiteral(" %1=%2")
                        .arg(QString::number(ptp::le32(*command.data, 4), 16).toUpper())
                        .arg(QString::number(ptp::le32(*command.data, 8), 16).toUpper());
        } else if (!command.parameters.isEmpty()) {
            QStringList parameters;
            for (quint32 parameter : command.parameters)
                parameters << QString::number(parameter, 16).toUpper();
            line += QStringLiteral(" ") + parameters.join(',');
        }
        lines << line;
    }
    return lines;
}

// Example: with the mark 500 ms after the start, a command at 700 is returned as 200.
QList<qint64> CanonRig::times(quint16 opcode) const
{
    // The camera counts from its making, which is the rig's start.
    const qint64 markAt = markMs_ - startMs_;
    QList<qint64> found;
    const QList<SimulatedCanon::Traffic> &all = canon->traffic();
    for (qsizetype i = mark_; i < all.size(); ++i)
        if (all.at(i).opcode == opcode)
            found.append(all.at(i).atMs - markAt);
    return found;
}

} // namespace lumivare::testing
