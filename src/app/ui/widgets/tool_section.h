#pragma once

#include "base/clock.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace lumivare::ui {

// A collapsible group of a tool panel's controls: a header row with a chevron, the title in the
// small title style and, given a reset action, a compact "Reset section" button; below it, while
// open, the children. A tap on the header opens or closes it and the chevron turns a quarter
// (right when closed, down when open) over kTurn. The open state lives as long as the section.
class ToolSection : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kTurn{150};

    // title: the English text, shown translated. The section takes the children.
    ToolSection(QString title, const QList<QWidget *> &children, std::function<void()> onReset = {},
                bool initiallyOpen = true, Clock &clock = Clock::system(), QWidget *parent = nullptr);
    ~ToolSection() override;

    bool isOpen() const { return open_; }
    void toggle();
    // The children's column (objectName "tool-section-body").
    QVBoxLayout *body() const { return body_; }
    // 0 pointing right (closed) to 1 pointing down (open); between the two while turning.
    qreal chevronTurn() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    class Header;

    void retranslate();
    void restyle();

    QString title_;
    bool open_;
    Clock &clock_;
    Header *header_;
    QLabel *titleLabel_;
    QToolButton *reset_ = nullptr;
    QWidget *bodyWidget_;
    QVBoxLayout *body_;
    // The turn under way: from where to where, since when.
    qreal turnFrom_ = 0, turnTo_ = 0;
    QDateTime turnStarted_;
    std::unique_ptr<Timer> turnFrames_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
