/*
 * Turns the checker's state into the words and numbers that the update views show. bannerText()
 * takes the stage as an argument, so the rule in displayedStage() holds for its sentence only when
 * the caller passes that function's result.
 */
#include "ui/update/update_texts.h"

#include "l10n/tr.h"

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

UpdateStage displayedStage(const UpdateCheck &updates)
{
    return updates.installable() ? updates.stage() : UpdateStage::none;
}

int percentOf(double share)
{
    // Rounding lets 100 appear slightly early: 0.996 gives 100. A share of 1.2 is clamped to 100
    // as well.
    return int(std::lround(std::clamp(share, 0.0, 1.0) * 100));
}

QString currentVersionText(const UpdateCheck &updates)
{
    return updates.current().value_or(QStringLiteral("?"));
}

QString bannerText(UpdateStage stage, const AppUpdate &offer, const UpdateCheck &updates)
{
    const l10n::TrArgs args{{"version", offer.version}, {"current", currentVersionText(updates)}};
    switch (stage) {
    case UpdateStage::downloading:
        return l10n::tr(QStringLiteral("Downloading Lumivare {version}… {n}%"),
                        {{"version", offer.version}, {"n", percentOf(updates.progress())}});
    case UpdateStage::ready:
        // A forced offer announces its own installation, so its sentence leaves {current} unused.
        return offer.force
                   ? l10n::tr(QStringLiteral("Lumivare {version} will install itself the next time the app starts."),
                              args)
                   : l10n::tr(QStringLiteral("Lumivare {version} is ready to install (you have {current})."), args);
    case UpdateStage::installing:
        return l10n::tr(QStringLiteral("Installing Lumivare {version}; the app will open again by itself."), args);
    case UpdateStage::failed:
        return l10n::tr(
            QStringLiteral("Lumivare {version} could not install itself; download it and install it by hand."), args);
    // Leaves the switch for the plain notice below, which needs no progress or install state.
    case UpdateStage::none:
        break;
    }
    return l10n::tr(QStringLiteral("Lumivare {version} is out (you have {current})."), args);
}

} // namespace lumivare::ui
