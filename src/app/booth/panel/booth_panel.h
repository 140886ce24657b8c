#pragma once

#include "base/clock.h"

#include <QList>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class PhotoFrameSection;
class PrintingSection;
class ScreenSection;
class SessionSection;
class StripSection;
class ToolSection;

// The studio's panel of the self-portrait booth: a scrolling column of the sections "Customer
// session", "Customer screen", "Photo strip", "Frame on every photo" and "Printing", each open
// and without reset, then the host's extra sections. It follows the booth, the customer screen,
// the library, the Drive uploader, the export and print services, and every second while a
// session runs (for its clock), updating its controls in place.
class BoothPanel : public QWidget {
public:
    static constexpr Milliseconds kTick{1000};

    // The panel takes the extra sections.
    BoothPanel(AppController &app, const QList<QWidget *> &extraSections = {}, QWidget *parent = nullptr);
    ~BoothPanel() override;

    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    // Reads the stored frame styles back, once per process.
    void restoreOnce();

    AppController &app_;
    SessionSection *session_;
    ScreenSection *screen_;
    StripSection *strip_;
    PhotoFrameSection *photoFrame_;
    PrintingSection *printing_;
    std::unique_ptr<Timer> tick_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
