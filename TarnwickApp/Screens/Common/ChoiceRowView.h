#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QAbstractButton>

namespace tarnwick {

// A clickable row of the picker: an icon, a one-line name, and a check mark that is filled while the
// entry is chosen. A name cut short for lack of room shows whole as the row's tooltip. A faint rounded
// highlight shows while the pointer is over it; the whole row is the hit area. `clicked` is its action.
class ChoiceRowView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int checkSize = 16;

    ChoiceRowView(const QString& name, QWidget* icon, bool isChosen, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    bool isHovering() const { return m_hovering; }
    QString name() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyPadding();

    ThemedLabel* m_name;
    bool m_chosen;
    bool m_hovering = false;
};

} // namespace tarnwick
