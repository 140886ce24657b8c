/*
 * Decides which shot a step leads to and whether the step buttons are enabled. Both functions go
 * through canStep, so an enabled button has a shot to go to.
 */
#include "kiosk/screens/kiosk_shot_steps.h"

#include <QAbstractButton>
#include <QLabel>

namespace lumivare {

namespace {

bool canStep(qsizetype index, qsizetype count, bool forward)
{
    // Of 4 shots, index 1 cannot go back, as shot 0 has none before it for the second cell, and
    // index 3 cannot go forward. A shot not in the list has index -1 and allows neither.
    return forward ? index >= 0 && index + 1 < count : index >= 2;
}

} // namespace

PhotoPtr steppedShot(const QList<PhotoPtr> &shots, const PhotoPtr &shown, bool forward)
{
    const qsizetype i = shots.indexOf(shown);
    return canStep(i, shots.size(), forward) ? shots.at(forward ? i + 1 : i - 1) : nullptr;
}

void refreshShotSteps(QAbstractButton &previous, QAbstractButton &next, QLabel &position, const QList<PhotoPtr> &shots,
                      const PhotoPtr &shown)
{
    const qsizetype count = shots.size();
    const qsizetype i = shots.indexOf(shown);
    const bool navigation = count > 2;
    previous.setVisible(navigation);
    next.setVisible(navigation);
    position.setVisible(navigation);
    previous.setEnabled(canStep(i, count, false));
    next.setEnabled(canStep(i, count, true));
    position.setText(QStringLiteral("%1 / %2").arg(i + 1).arg(count));
}

} // namespace lumivare
