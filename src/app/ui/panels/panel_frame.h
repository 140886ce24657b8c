#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/studio_panel.h"

#include <QWidget>

#include <array>
#include <functional>

class QVBoxLayout;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class PanelActions;
class PanelHeader;

// The column of the current tool, which the home page places beside the canvas (or in its
// compact sheet): the header with the tool's title and its reset, the body, and the action row.
// The body is rebuilt from scratch when the tool or the photo changes, so every view state of
// a panel starts afresh; without a photo it is "Select a photo to use this tool." except for
// the presets, tethered capture and booth tools. The header and action row follow the library's
// notifications in place.
class PanelFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 340;

    // Makes a tool's panel for the photo (none for the tools that open without one).
    using BodyMaker = std::function<QWidget *(AppController &app, const PhotoPtr &photo, QWidget *parent)>;

    PanelFrame(AppController &app, Clock &clock = Clock::system(), QWidget *parent = nullptr);

    // The panel of a tool; a tool without one shows an empty body until its panel is given.
    void setBodyMaker(StudioPanel panel, BodyMaker maker);

    void setState(StudioPanel current, PhotoPtr photo);
    // Builds the current tool's body again, for a body that stands for more than the tool and
    // the photo (the liquify session, once it has opened).
    void remake() { rebuild(); }
    StudioPanel current() const { return current_; }
    const PhotoPtr &photo() const { return photo_; }

    PanelHeader *header() const { return header_; }
    // The body as placed: the tool's panel, or the scroll area around it.
    QWidget *body() const { return body_; }
    // The action row, nullptr when the tool or the lack of a photo has none.
    PanelActions *actions() const { return actions_; }

    // The header's reset: the current tool's reset on the photo.
    void resetCurrent();

private:
    void rebuild();
    void refresh();
    bool offersReset() const;

    AppController &app_;
    Clock &clock_;
    StudioPanel current_ = StudioPanel::looks;
    PhotoPtr photo_;
    std::array<BodyMaker, 13> makers_{};
    bool built_ = false;
    QVBoxLayout *column_;
    PanelHeader *header_;
    QWidget *body_ = nullptr;
    PanelActions *actions_ = nullptr;
};

} // namespace lumivare::ui
