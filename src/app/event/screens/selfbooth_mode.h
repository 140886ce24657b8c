#pragma once

#include "cloud/studio_event.h"
#include "ui/widgets/modal_overlay.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace lumivare {

class AppController;
class FilePicker;

// The answers of the mode dialog, in its order.
enum class SelfboothChoice { studio, event, resume };

// One of the mode dialog's two cards: a large icon, a title and a short description.
class SelfboothModeCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 210;

    SelfboothModeCard(char32_t glyph, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &description);
    // Takes the colours and type of the theme it sits in now.
    void restyle();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    char32_t glyph_;
    QLabel *icon_;
    QLabel *title_;
    QLabel *description_;
};

// Asks which booth to run: the paid studio kiosk, a new party event or, when one is saved, the
// event that was running. Closed without an answer by its close button, Escape or a tap beside it.
class SelfboothModeDialog : public ui::ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 680;

    explicit SelfboothModeDialog(std::optional<StudioEvent> saved, QWidget *parent = nullptr);

    const std::optional<SelfboothChoice> &choice() const { return choice_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void answer(SelfboothChoice choice);
    void retranslate();
    void restyle();

    std::optional<StudioEvent> saved_;
    std::optional<SelfboothChoice> choice_;
    QLabel *title_;
    QToolButton *close_;
    QPushButton *resume_ = nullptr;
    SelfboothModeCard *studio_;
    SelfboothModeCard *event_;
};

// Asks before a new event replaces the one still saved: true to end that one first.
class SelfboothEndQuestion : public ui::ModalOverlay {
    Q_OBJECT
public:
    explicit SelfboothEndQuestion(const QString &name, QWidget *parent = nullptr);

    bool confirmed() const { return confirmed_; }

private:
    bool confirmed_ = false;
};

// The selfbooth's entry from the studio: asks for the kind of booth and opens it; completes when
// the page it opened has closed, or at once when nothing was opened. The event setup takes its
// frames through files (none: the desktop's own file dialogs).
QCoro::Task<> openSelfbooth(QWidget &view, AppController &app, FilePicker *files = nullptr);
// Opens the saved event straight away, or the kiosk when there is none; completes when that page
// has closed.
QCoro::Task<> openSelfboothDirectly(QWidget &view, AppController &app);

} // namespace lumivare
