#pragma once
// The step buttons and the "i / n" position over a side column of two cells, the first showing
// the shown shot and the second the one before it.

#include "library/photo.h"

#include <QList>

class QAbstractButton;
class QLabel;

namespace lumivare {

// The shot a step back or forward from the shown one, or none where that step is held back: going
// back stops where the second cell would be left without a shot, going forward at the newest.
PhotoPtr steppedShot(const QList<PhotoPtr> &shots, const PhotoPtr &shown, bool forward);

// Shows the steps and the position only when the session has more shots than the two cells, and
// enables each step where steppedShot has a shot for it.
void refreshShotSteps(QAbstractButton &previous, QAbstractButton &next, QLabel &position, const QList<PhotoPtr> &shots,
                      const PhotoPtr &shown);

} // namespace lumivare
