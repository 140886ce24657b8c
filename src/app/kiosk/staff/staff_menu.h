#pragma once

#include "kiosk/staff/kiosk_modal.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>

#include <optional>

class QLabel;

namespace lumivare {

class KioskController;

namespace ui {
class RouteStack;
}

enum class StaffAction { skip, end, exit };

// One action of the staff menu: its glyph, a 17-point title and a muted subtitle, at least 64
// high. Disabled, it is drawn muted and takes no taps.
class StaffMenuRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 64;

    StaffMenuRow(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    char32_t glyph_;
    QLabel *icon_;
    QLabel *title_;
    QLabel *subtitle_;
};

// What staff may do to the running session. Which rows are enabled is decided when the menu
// opens; the chosen action then meets the session as it is at the moment of the choice.
class StaffMenu : public KioskModal {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 460;

    explicit StaffMenu(const KioskController &kiosk, QWidget *parent = nullptr);

    // The chosen action; none for Cancel or a dismissal.
    static QCoro::Task<std::optional<StaffAction>> choose(ui::RouteStack &routes, const KioskController &kiosk);
};

} // namespace lumivare
