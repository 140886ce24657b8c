#pragma once
// What the selfbooth still needs before it can open, and the one flag of the run that says
// whether the start page has already offered to open it by itself.

#include <QString>
#include <QStringList>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The four checks of the start page, read from the services at every rebuild.
struct StartReadiness {
    // The backend client is configured and the studio account record is loaded.
    bool account = false;
    // The account is ok and its Drive is ready.
    bool drive = false;
    // The camera is ready and does not report that it cannot be fired from the computer.
    bool camera = false;
    // The staff PIN is no longer the build's default.
    bool pin = false;

    // The missing items, translated, in the order the page lists them.
    QStringList missing() const;
    bool ready() const { return missing().isEmpty(); }
};

StartReadiness readinessOf(AppController &controller);

// "One more step before\nthe selfbooth can open" for one item, else the count's heading.
QString missingHeading(int missingCount);

// Whether this run of the program has already offered the countdown that opens the selfbooth by
// itself (it started or was cancelled). It is never offered twice in a run, so the flag outlives
// every start page.
class AutoOpenOffer {
public:
    // The flag of this run.
    static AutoOpenOffer &ofThisRun();

    bool offered() const { return offered_; }
    void markOffered() { offered_ = true; }
    // A new run, for tests.
    void reset() { offered_ = false; }

private:
    bool offered_ = false;
};

} // namespace lumivare::ui
