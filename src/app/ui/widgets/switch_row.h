#pragma once

#include <QAbstractButton>
#include <QString>

class QLabel;

namespace lumivare::ui {

// A switch with its title and an optional subtitle at the left: one checkable button, so a tap
// anywhere on the row toggles it. The switch is drawn in the theme's switch colours.
class SwitchRow : public QAbstractButton {
public:
    static constexpr int kTrackWidth = 36, kTrackHeight = 20;

    explicit SwitchRow(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // Empty: none.
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    // Sets the state without emitting toggled or clicked (a refresh from the service's state).
    void setCheckedQuietly(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLabel *title_;
    QLabel *subtitle_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
