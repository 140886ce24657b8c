#include "app/entry.h"

#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "l10n/language.h"
#include "ui/root_view.h"
#include "vision/model_store.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace lumivare {

void startApp(channel::BinaryMessenger &messenger, QWidget &window)
{
    (void)messenger;
    static Preferences *preferences = new Preferences; // lives as long as the program
    l10n::Language::instance().load(*preferences);
    // Installs the vision networks in the background; a missing one is logged by name and turns
    // off only the features that need it.
    ModelStore::prepare();

    auto *layout = window.layout();
    if (!layout) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new ui::RootView(&window));
}

} // namespace lumivare
