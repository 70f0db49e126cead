#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QAbstractButton>

class QGraphicsOpacityEffect;

namespace tarnwick {

// The mascot with a locker: the picture of the lockers banner and of a locker's hero card.
inline constexpr ImageResource lockersPicture { "Pobbi/Lockers" };

// `widget`, set to take the whole width of the column it goes into; answers it.
template <typename W> W* acrossColumn(W* widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
    return widget;
}

// A row of a lockers card that opens something: the caller's leading widget, a title over a subtitle
// widget, an optional trailing widget and a chevron. Dimmed while the pointer is over it; an optional
// hairline at its foot. Clicking anywhere on it, or Space with focus, is its action (`clicked`).
class LockerLinkRow final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int verticalPadding = 11;
    static constexpr double hoverOpacity = 0.75;

    LockerLinkRow(
        QWidget* leading, QWidget* texts, QWidget* trailing, bool showsDivider, QWidget* parent = nullptr);

    bool showsDivider() const { return m_showsDivider; }
    bool isHovering() const { return m_hovering; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    bool m_showsDivider;
    bool m_hovering = false;
    QGraphicsOpacityEffect* m_opacity;
};

// A plain row with a hairline at its foot when asked: the request rows of a locker.
class LockerDividedRow final : public QWidget
{
    Q_OBJECT
public:
    LockerDividedRow(bool showsDivider, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showsDivider;
};

} // namespace tarnwick
