#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivare {

class ChristmasBackdrop;
class CodeGarland;
class CodeKeypad;
class KioskCodeEntry;
class KioskController;
class XmasLanguageSwitch;
class XmasPill;
class SkinText;

// The first screen of a session under the Christmas look: the greeting with the staff's long
// press on it, and the gift tag where the customer types the six-digit session code on a keypad,
// each digit a red bauble on the garland. A refused code shakes the garland and shows the
// controller's words. Refreshes in place on the controller, the kiosk account and the language.
class ChristmasWelcomeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 420;

    ChristmasWelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~ChristmasWelcomeScreen() override;

    KioskCodeEntry &entry() const { return *entry_; }
    // The garland's sideways offset now.
    int garlandOffset() const;

    void refresh();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *logoBlock(QWidget *parent);
    QWidget *card(QWidget *parent);
    void place();
    void placeGarland(qreal offset);

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    KioskCodeEntry *entry_;
    QWidget *content_;
    ChristmasBackdrop *backdrop_;
    QWidget *status_ = nullptr;
    QWidget *statusDot_ = nullptr;
    SkinText *statusText_ = nullptr;
    XmasLanguageSwitch *lang_ = nullptr;
    QWidget *logo_ = nullptr;
    QWidget *hat_ = nullptr;
    SkinText *tagline_ = nullptr;
    SkinText *studio_ = nullptr;
    QWidget *card_ = nullptr;
    QWidget *capped_ = nullptr;
    SkinText *title_ = nullptr;
    SkinText *hint_ = nullptr;
    QWidget *problem_ = nullptr;
    SkinText *problemText_ = nullptr;
    QWidget *garlandRow_ = nullptr;
    CodeGarland *garland_ = nullptr;
    CodeKeypad *keypad_ = nullptr;
    XmasPill *start_ = nullptr;
    SkinText *error_ = nullptr;
    SkinText *note_ = nullptr;
    QWidget *ribbon_ = nullptr;
    QList<QWidget *> scenery_;
    QWidget *poweredBy_ = nullptr;
};

} // namespace lumivare
