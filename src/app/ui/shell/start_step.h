#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace lumivare::ui {

// One step of the selfbooth's checklist: the done or to-do icon, the title, the detail, an
// optional warning under it and an optional action button. Its objectName is the step's key.
class StartStep : public QFrame {
    Q_OBJECT
public:
    static constexpr int kIcon = 24;
    static constexpr qreal kRadius = 10;

    struct Face {
        QString title;
        QString detail;
        bool done = false;
        std::optional<QString> warning = std::nullopt;
        // Empty: no button.
        QString action = QString();
        bool actionEnabled = true;
    };

    StartStep(const QString &key, std::function<void()> onAction, QWidget *parent = nullptr);

    // Shows the face in the existing widgets.
    void show(const Face &face);
    const Face &face() const { return face_; }
    // The done icon with the warning colour: done, but with a warning.
    bool warns() const { return face_.done && face_.warning.has_value(); }

    using QFrame::show;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    Face face_;
    QLabel *icon_;
    QLabel *title_;
    QLabel *detail_;
    QLabel *warning_;
    QPushButton *action_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
