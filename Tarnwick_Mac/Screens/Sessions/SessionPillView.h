#pragma once

#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/ThemeColours.h"

#include <QWidget>

namespace tarnwick {

class ThemedLabel;

// One line of plain text on a rounded plate with a hairline edge: the group pill of the running
// session, its website pills and the emergency-exit count.
class SessionPillView final : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        FontStyleToken style;
        ColourToken text;
        ColourToken fill;
        ColourToken border;
    };
    static constexpr double cornerRadius = 10;

    // Padded 10 points across and by the theme's xs padding above and below.
    SessionPillView(const QString& text, Look look, QWidget* parent = nullptr);

    ThemedLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    Look m_look;
    ThemedLabel* m_label;
};

} // namespace tarnwick
