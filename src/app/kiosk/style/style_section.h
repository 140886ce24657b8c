#pragma once

#include <QLabel>

namespace lumivare::ui {

// The title of one section of a settings column, in the theme's title style.
class StyleSection : public QLabel {
    Q_OBJECT
public:
    explicit StyleSection(const QString &title = {}, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool restyling_ = false;
};

} // namespace lumivare::ui
