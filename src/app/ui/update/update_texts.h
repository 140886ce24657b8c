#pragma once
// What the update banner and dialog show of the checker's state.

#include "cloud/update/update_check.h"

#include <QString>

#include <functional>

namespace lumivare::ui {

// Opens an address in the system browser; throws on failure (openInBrowser in the program).
using OpenAddress = std::function<void(const QString &address)>;

// The stage the views show: the checker's when its offer can install itself, else none, so an
// offer that cannot install itself always looks like a plain notice with a download button.
UpdateStage displayedStage(const UpdateCheck &updates);

// A share of 0..1 as a whole percent, halves away from zero.
int percentOf(double share);

// The running version, or "?" before the checker has read it.
QString currentVersionText(const UpdateCheck &updates);

// The banner's sentence for an offer at that stage.
QString bannerText(UpdateStage stage, const AppUpdate &offer, const UpdateCheck &updates);

} // namespace lumivare::ui
