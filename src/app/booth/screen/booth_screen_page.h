#pragma once
// The one HTML document of the customer screen, with its style and script.

#include <QString>

namespace lumivare {

struct BoothScreenPageTexts {
    QString language;  // "en" or "vi"
    QString waiting;   // "Waiting for the first photo…"
    QString photos;    // "{n} photos", the placeholder kept for the script
    QString scan;      // "Scan to get your photos"
    QString scanOther; // the same in the other language; empty when there is none
};

// "&", "<", ">" and the double quote as entities.
QString escapeHtml(const QString &text);
// The texts the script needs, as one JSON object {"photos", "waiting"} that cannot end the
// script element it stands in ("<" written as \u003c).
QString pageScriptTexts(const BoothScreenPageTexts &texts);
QString boothScreenPage(const BoothScreenPageTexts &texts);

} // namespace lumivare
