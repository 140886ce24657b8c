#pragma once

#include <QList>
#include <QPushButton>
#include <QString>

class QActionGroup;
class QMenu;

namespace lumivare::ui {

// A button that shows the current one of a list of choices and opens them as a menu. Each
// choice is a checkable menu action named by its objectName, so that it can be found and
// triggered like any widget. Setting the list or the current choice from code reports nothing;
// picking an item reports chosen with its key.
class DropDownButton : public QPushButton {
    Q_OBJECT
public:
    struct Choice {
        QString key;
        QString label;
        QString objectName;

        bool operator==(const Choice &) const = default;
    };

    explicit DropDownButton(QWidget *parent = nullptr);

    // Replaces the items only when the list differs from the one shown.
    void setChoices(const QList<Choice> &choices);
    const QList<Choice> &choices() const { return choices_; }
    // Shows the choice of the key; a key that is not in the list shows nothing.
    void setCurrent(const QString &key);
    const QString &current() const { return current_; }
    // The menu's items, in the order of the choices.
    QList<QAction *> items() const;

    QSize sizeHint() const override;

signals:
    void chosen(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showCurrent();

    QMenu *menu_;
    QActionGroup *group_;
    QList<Choice> choices_;
    QString current_;
};

} // namespace lumivare::ui
