#pragma once

#include <QtGlobal>

class QWidget;

namespace lumivare::channel {
class BinaryMessenger;
}

#if defined(LUMIVARE_APP_BUILD)
#define LUMIVARE_APP_API Q_DECL_EXPORT
#else
#define LUMIVARE_APP_API Q_DECL_IMPORT
#endif

namespace lumivare {

// The application logic's entry: called once by the host after it has opened its window and
// registered its channel handlers. Builds the root view inside the window; every later exchange
// with the host goes through the messenger.
LUMIVARE_APP_API void startApp(channel::BinaryMessenger &messenger, QWidget &window);

} // namespace lumivare
