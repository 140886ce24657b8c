#pragma once

#include <QWidget>

#include <functional>

namespace lumivare {

class KioskCodeEntry;
class KioskCodeKeys;
class KioskController;
class MireloButton;
class MireloCard;
class MireloCodeRow;
class MireloLanguageSwitch;
class MireloPill;
class MireloWordmark;
class SkinText;

// The first screen of a session under the Mirelo look: the customer types the six-digit session
// code on the computer's keyboard (there is no keypad on the screen) and presses Enter or the
// start button. A refused code shakes the boxes and shows the controller's words. A long press on
// the wordmark is the staff's way in. Refreshes in place on the controller, the kiosk account and
// the language.
class MireloWelcomeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 500;

    MireloWelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~MireloWelcomeScreen() override;

    KioskCodeEntry &entry() const { return *entry_; }
    KioskCodeKeys &keys() const { return *keys_; }
    // The code boxes' sideways offset now.
    int boxesOffset() const;

    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    QWidget *topRow(QWidget *parent);
    QWidget *middle(QWidget *parent);
    QWidget *cardContent(QWidget *parent);
    QWidget *bottomRow(QWidget *parent);

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    KioskCodeEntry *entry_;
    KioskCodeKeys *keys_;
    MireloPill *status_ = nullptr;
    MireloLanguageSwitch *lang_ = nullptr;
    MireloWordmark *wordmark_ = nullptr;
    MireloCard *card_ = nullptr;
    SkinText *title_ = nullptr;
    SkinText *hint_ = nullptr;
    QWidget *problem_ = nullptr;
    SkinText *problemText_ = nullptr;
    MireloCodeRow *boxes_ = nullptr;
    MireloButton *start_ = nullptr;
    SkinText *error_ = nullptr;
    SkinText *note_ = nullptr;
    SkinText *footer_ = nullptr;
};

} // namespace lumivare
