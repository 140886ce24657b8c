#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace lumivare::ui {

class ToggleSwitch;

// A switch row: a title, a subtitle under it and the switch at the end. A click on the switch
// or anywhere on the row flips it and reports changed; setting the value from code reports nothing.
class StyleToggle : public QWidget {
    Q_OBJECT
public:
    StyleToggle(const QString &title, const QString &subtitle, bool value, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    void setValue(bool value);
    bool value() const;

    // The switch itself, which carries the row's element key.
    ToggleSwitch *toggle() const { return switch_; }

signals:
    void changed(bool value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLabel *title_;
    QLabel *subtitle_;
    ToggleSwitch *switch_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
