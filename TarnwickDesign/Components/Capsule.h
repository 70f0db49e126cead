#pragma once

#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeColours.h"
#include "TarnwickDesign/ThemePadding.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class ThemeIconView;

// One line of plain text on a rounded plate with a hairline edge: a schedule's time range, a running
// session's group and websites, the emergency exit's count. An optional icon leads the text.
class Capsule final : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        FontStyleToken style;
        ColourToken text;
        ColourToken fill;
        ColourToken stroke;
        PaddingToken horizontal = PaddingToken::constant(ThemePadding::smPlus);
        PaddingToken vertical = &ThemePadding::xs;
        bool operator==(const Look&) const = default;
    };
    struct Icon
    {
        ImageResource image;
        double side = 12;
        ColourToken tint;
    };
    // The plate's corner radius; a plate lower than twice this is rounded at its ends.
    static constexpr double cornerRadius = 10;

    Capsule(ThemedLabel::Text text, Look look, QWidget* parent = nullptr);

    void setText(ThemedLabel::Text text);
    void setLook(Look look);
    const Look& look() const { return m_look; }
    ThemedLabel* label() const { return m_label; }
    // Puts `icon` before the text, `ThemeSpacing::xs` apart; none takes it away.
    void setLeadingIcon(std::optional<Icon> icon);
    // One line cut with an ellipsis (the default), or wrapped onto more lines where the plate is given
    // less width than its text needs: the plate grows in height instead.
    void setLines(ThemedLabel::Lines lines);
    ThemeIconView* leadingIcon() const { return m_icon; }
    // Puts a second text after the first, in the same style and another colour (a quieter word after a
    // name, say); none takes it away.
    void setTrailingText(std::optional<ThemedLabel::Text> text, ColourToken colour);
    ThemedLabel* trailingLabel() const { return m_trailing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    void applyLines();

    Look m_look;
    ThemedLabel::Lines m_lines = ThemedLabel::Lines::single;
    ThemedLabel* m_label;
    ThemeIconView* m_icon = nullptr;
    ThemedLabel* m_trailing = nullptr;
};

} // namespace tarnwick
