#pragma once

#include "TarnwickDesign/ThemePadding.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QWidget>

namespace tarnwick {

// A card around the caller's content: the shadow, the fill and the border of a card look, with the
// content padded inside. The widget keeps room for the shadow on every side, so a card in a layout
// never has its shadow cut by its neighbours; `cardRect` is the card itself.
class CardView final : public QWidget
{
    Q_OBJECT
public:
    explicit CardView(QWidget* content, ThemePainting::Card look = {},
        PaddingToken padding = &ThemePadding::md, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // Draws the border over the content rather than under it, for content that reaches the card's edge
    // (a header bar).
    void setBorderOverContent(bool over);
    QRectF cardRect() const;
    // The room kept outside the card for its shadow (none without a shadow).
    QMarginsF shadowRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();

    QWidget* m_content;
    QWidget* m_borderOverlay = nullptr;
    ThemePainting::Card m_look;
    PaddingToken m_padding;
};

} // namespace tarnwick
