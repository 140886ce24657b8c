#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace lumivare::ui {

// The head of a tool panel: the tool's title (18 pt) and, given a reset action, the
// "Reset this tool" icon button ("panel-reset") at the right. Refreshed in place.
class PanelHeader : public QWidget {
public:
    explicit PanelHeader(QWidget *parent = nullptr);

    // title: already translated. Without onReset the button is gone.
    void setContent(const QString &title, std::function<void()> onReset);
    QString title() const;
    bool offersReset() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *title_;
    QToolButton *reset_;
    std::function<void()> onReset_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
