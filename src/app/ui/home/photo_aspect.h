#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare::ui {

// Width divided by height of the photo file, from its first frame decoded 64 pixels wide off the
// UI thread. Fails with an Error when the file is no readable picture.
QCoro::Task<double> photoAspect(QString path);

} // namespace lumivare::ui
