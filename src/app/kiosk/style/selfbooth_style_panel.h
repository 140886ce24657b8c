#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace lumivare {
class AppController;
class KioskSettings;
class PresetStore;
class TetherSettings;
} // namespace lumivare

namespace lumivare::ui {

class DropDownButton;
class FlowLayout;
class StyleCountdown;
class StyleLevel;
class StylePick;
class StyleSection;
class StyleToggle;

// The services the panel shows and writes.
struct StylePanelServices {
    KioskSettings &kiosk;
    TetherSettings &tether;
    PresetStore &presets;
};

// What the kiosk offers its customers and how each session starts: the offered looks and the
// starting look, the starting beauty levels and the shooting setup (remote, countdown, mirror,
// photo video). Keeps no state of its own: every control writes its setting at once, and every
// notification of the kiosk settings, the tether settings or the look store shows the stored
// values again, in the existing widgets.
class SelfboothStylePanel : public QWidget {
    Q_OBJECT
public:
    explicit SelfboothStylePanel(AppController &controller, QWidget *parent = nullptr);
    explicit SelfboothStylePanel(StylePanelServices services, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void refresh();
    void refreshLooks();
    void refreshBeauty();
    void refreshShooting();
    void restyle();

    void toggleLook(const QString &id);
    void setBeauty(const QString &id, double amount);

    StylePanelServices services_;
    QScrollArea *scroll_ = nullptr;

    StyleSection *filtersTitle_ = nullptr;
    QLabel *filtersHint_ = nullptr;
    QWidget *chipArea_ = nullptr;
    FlowLayout *chipFlow_ = nullptr;
    QList<StylePick *> chips_;
    QLabel *startLabel_ = nullptr;
    DropDownButton *start_ = nullptr;
    QLabel *noFilter_ = nullptr;

    StyleSection *beautyTitle_ = nullptr;
    QLabel *beautyHint_ = nullptr;
    QList<StyleLevel *> levels_;

    StyleSection *shootingTitle_ = nullptr;
    StyleToggle *remote_ = nullptr;
    StyleCountdown *countdown_ = nullptr;
    StyleToggle *mirror_ = nullptr;
    StyleToggle *video_ = nullptr;

    bool restyling_ = false;
};

} // namespace lumivare::ui
