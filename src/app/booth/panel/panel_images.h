#pragma once
// Pictures of the panel (frame previews, the photo frame, a made strip), decoded off the UI
// thread at the size they are shown.

#include <QImage>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare {

// The image of the file (or ":/" resource) scaled to fit the box, keeping its shape; a box side
// of 0 leaves that side free. A null image when it cannot be read.
QCoro::Task<QImage> loadFitted(QString path, QSize box);

// The same for the program's own pictures, decoded once per process and size.
QCoro::Task<QImage> loadResourceFitted(QString resource, QSize box);

} // namespace lumivare
