#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace tarnwick {

// One of the account tile's two buttons: its content on a rounded fill that shows hover and selection.
// A button that is clear at rest has no fill until the pointer is over it.
class AccountTileButton final : public QAbstractButton
{
    Q_OBJECT
public:
    AccountTileButton(bool isClearAtRest, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isHovering() const { return m_hovering; }
    // The fill for the current state: transparent when clear at rest and not hovered.
    QColor fillColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor fillFor(bool hovering, bool selected) const;
    void fadeTo();

    bool m_clearAtRest;
    bool m_selected = false;
    bool m_hovering = false;
    QColor m_from;
    double m_progress = 1;
    QVariantAnimation* m_fade;
};

} // namespace tarnwick
