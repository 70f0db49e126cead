#pragma once

#include <QProxyStyle>

namespace tarnwick {

// The look of Qt's own controls that screens still use (combo box and its list, check box, scroll bars,
// tooltips, menus and the menu bar, the file dialog Qt draws itself), drawn from the theme in force for
// each widget: the kit's font, its focus ring, its input field, check box, menu rows and slim scroll
// bars, over Fusion laid out with the theme's palette.
class ThemeProxyStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    ThemeProxyStyle();

    // Makes this style and the kit's text font the whole program's. Call once the fonts are registered.
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget = nullptr) const override;
    QRect subElementRect(
        SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
        const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    // The menu bar's overflow button shows the kit's caret, drawn when it is first shown: Qt's own loads a
    // set of pictures for it whenever a menu bar is made, though it is rarely shown.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace tarnwick
