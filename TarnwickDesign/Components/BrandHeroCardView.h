#pragma once

#include <QWidget>

namespace tarnwick {

// A card in the brand colour around the caller's content: the hero gradient crossed by a faint diagonal
// sheen, with the card shadow. The card itself always looks as in the light appearance; the content
// keeps the application's.
class BrandHeroCardView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double cornerRadius = 22;
    static constexpr double sheenWidth = 90;

    explicit BrandHeroCardView(QWidget* content, QWidget* parent = nullptr);

    QRectF cardRect() const;
    // The sheen's centre: 35 % across the card and half way down.
    QPointF sheenCentre() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};

} // namespace tarnwick
