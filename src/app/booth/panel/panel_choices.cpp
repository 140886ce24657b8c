/*
 * Holds one process-wide choices object, built on the first call; resetting assigns over it, so
 * references already handed out stay valid.
 */
#include "booth/panel/panel_choices.h"

namespace lumivare {

BoothPanelChoices &boothPanelChoices()
{
    static BoothPanelChoices choices;
    return choices;
}

void resetBoothPanelChoices()
{
    boothPanelChoices() = BoothPanelChoices{};
}

} // namespace lumivare
