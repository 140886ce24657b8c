#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace lumivare {

// The live area's notice while the camera cannot shoot: dark over the live area's black, else on
// the panel colour.
class NoCameraNotice : public QWidget {
    Q_OBJECT
public:
    explicit NoCameraNotice(bool onDark, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The icon takes the warning colour of the screen it is on, which a notice made before its
    // screen is themed does not know yet.
    void paintIcon();

    bool onDark_;
    QLabel *icon_;
};

// The live area's notice while the live view failed to start: the customer may still shoot.
class NoLivePictureNotice : public QWidget {
    Q_OBJECT
public:
    explicit NoLivePictureNotice(QWidget *parent = nullptr);

    void setError(const QString &error);
    // The staff's fix for a live view error text; none when no known phrase is in it.
    static std::optional<QString> hint(const QString &error);

private:
    QLabel *first_;
    QLabel *fix_;
    QLabel *raw_;
};

} // namespace lumivare
