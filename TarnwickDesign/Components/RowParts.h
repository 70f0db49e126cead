#pragma once

#include "TarnwickDesign/ThemeColours.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QAbstractButton>
#include <QWidget>
#include <optional>

class QGraphicsOpacityEffect;

namespace tarnwick {

// The clickable part of a list row: holds the caller's layout, paints nothing, and fades to 0.75
// while the pointer is over it.
class PlainRowButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PlainRowButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGraphicsOpacityEffect* m_fade;
};

// A one-line text on a rounded, stroked plate (the range capsule of a schedule row, the count pill of
// the emergency exit).
class CapsuleLabel final : public QWidget
{
    Q_OBJECT
public:
    struct Colours
    {
        ColourToken text;
        ColourToken fill;
        ColourToken stroke;
    };

    CapsuleLabel(ThemedLabel::Text text, FontStyleToken style, Colours colours, QWidget* parent = nullptr);

    void setText(ThemedLabel::Text text);
    void setColours(Colours colours);
    ThemedLabel* label() const { return m_label; }

    static constexpr double radius = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_label;
    Colours m_colours;
    FontStyleToken m_style;
};

// Draws a row's divider (a hairline along its foot) and fades a switched-off row.
void setRowDimmed(QWidget* row, bool dimmed);
void paintRowDivider(QWidget* row);

} // namespace tarnwick
