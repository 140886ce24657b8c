#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/studio_panel.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace lumivare::ui {

// The rail of the thirteen tools. Vertical (the wide layout): a 64-wide column of 48-high
// entries ("rail-{member}"), icon over the active dot, dividers after Clothing Beautify and
// Crop, and at its foot "settings" (only given onSettings), "rail-shortcuts" and "rail-help".
// Horizontal (the compact strip): a 64-high row of 68-wide entries ("strip-{member}"), icon over
// the dot and the short label, highlighted only while the panel is open. Both mark the current
// entry with the accent colour and a 16 % accent tint faded in over kTint; the others draw the
// same glyph in the muted colour (the icon font has one filled style only). The host gives it a
// new state with setState(); the rail holds none of its own.
class StudioRail : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kTint{200};

    struct Options {
        bool horizontal = false;
        std::function<void(StudioPanel)> onSelect{};
        std::function<void()> onShortcuts{};
        std::function<void()> onHelp{};
        std::function<void()> onSettings{}; // vertical only; without it no settings button
        // Whether the photo has an erased base image (AppController::hasErasing).
        std::function<bool(const Photo &)> hasErasing{};
    };

    struct State {
        StudioPanel current = StudioPanel::looks;
        PhotoPtr photo{};       // the selected photo, or none
        bool panelOpen = false; // strip only
    };

    explicit StudioRail(Options options, Clock &clock = Clock::system(), QWidget *parent = nullptr);
    ~StudioRail() override;

    void setState(const State &state);
    const State &state() const { return state_; }
    bool isHorizontal() const { return options_.horizontal; }

    class Entry;
    Entry *entry(StudioPanel panel) const { return entries_[static_cast<size_t>(panel)]; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildVertical();
    void buildHorizontal();
    void retranslate();

    Options options_;
    Clock &clock_;
    State state_;
    QList<Entry *> entries_;
    QToolButton *settings_ = nullptr;
    QToolButton *shortcuts_ = nullptr;
    QToolButton *help_ = nullptr;
};

// One tool of the rail.
class StudioRail::Entry : public QAbstractButton {
public:
    Entry(StudioPanel panel, bool horizontal, Clock &clock, QWidget *parent);
    ~Entry() override;

    StudioPanel panel() const { return panel_; }
    // Current: the accent and the tint (in the strip only while the panel is open).
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    void setDot(bool dot);
    bool hasDot() const { return dot_; }
    // The tint's strength now, 0 to 1 of its full 16 %.
    qreal tint() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudioPanel panel_;
    bool horizontal_;
    Clock &clock_;
    bool marked_ = false;
    bool dot_ = false;
    qreal tintFrom_ = 0, tintTo_ = 0;
    QDateTime tintStarted_;
    std::unique_ptr<Timer> frames_;
};

} // namespace lumivare::ui
