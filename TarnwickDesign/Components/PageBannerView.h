#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>
#include <vector>

namespace tarnwick {

// The welcome banner at the top of a page: an illustration, a title and a subtitle that wrap as far as
// they need, and the caller's buttons under them, on a rounded hero card with a glow in its top-trailing
// corner, a thin border and a soft shadow.
class PageBannerView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double illustrationSize = 96;
    static constexpr double cornerRadius = 24;

    // The title may be a text worded by the caller (a greeting with a name).
    PageBannerView(ImageResource image, ThemedLabel::Text title, LocalizedText subtitle,
        std::vector<QWidget*> actions, QWidget* parent = nullptr);

    // The card's rectangle inside the widget (the rest is room for its shadow).
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    QWidget* m_actions;
};

} // namespace tarnwick
