#pragma once

#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeColours.h"
#include "TarnwickDesign/ThemeIconSizes.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

// An image of the design module fitted into a square of an icon-size token (or a literal size), keeping
// its aspect ratio. Icons that take a tint are drawn in `tint` (the text colour when none is given);
// brand marks and the mascot keep their own colours. Optionally clipped to a circle, or set on a filled
// circle as large as the view (a light disc behind a feature's icon).
class ThemeIconView final : public QWidget
{
    Q_OBJECT
public:
    ThemeIconView(ImageResource image, IconSizeToken size, std::optional<ColourToken> tint = std::nullopt,
        QWidget* parent = nullptr);

    void setCircleClip(bool clip);
    // The colour of the disc behind the icon; none: no disc.
    void setBackdrop(std::optional<ColourToken> colour);
    const std::optional<ColourToken>& backdrop() const { return m_backdrop; }
    const ImageResource& image() const { return m_image; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ImageResource m_image;
    IconSizeToken m_size;
    std::optional<ColourToken> m_tint;
    bool m_circle = false;
    std::optional<ColourToken> m_backdrop;
};

} // namespace tarnwick
