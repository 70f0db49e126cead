#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/DisplayText.h"
#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/ThemeColours.h"

#include <QLabel>
#include <optional>
#include <variant>

namespace tarnwick {

// A label in one of the theme's text styles and colours, always plain text. Its text is a localised or
// composed text (worded again on a language change) or a verbatim one (outside text, never looked up). It
// wraps onto as many lines as it needs, or stays on one line and is cut with an ellipsis. A label for
// long unbroken words (e-mail addresses) may also wrap after the punctuation inside a word.
class ThemedLabel final : public QLabel
{
    Q_OBJECT
public:
    using Text = DisplayText;
    enum class Lines
    {
        wrap,
        wrapInsideWords,
        single
    };

    ThemedLabel(Text text, FontStyleToken style, std::optional<ColourToken> colour, Lines lines,
        QWidget* parent = nullptr);

    void setSource(Text text);
    // Another text style, for example a heavier weight for a selected item.
    void setTextStyle(FontStyleToken style);
    // The whole text, before any cutting.
    const QString& fullText() const { return m_full; }
    bool isElided() const { return m_lines == Lines::single && text() != m_full; }
    void setLines(Lines lines);
    // Dims the text (a label with a theme colour): the colour's alpha scaled, where a graphics effect
    // would draw the label through a picture of its own at every paint.
    void setTextOpacity(double opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLines();
    void applyTheme();
    void refreshText();
    void applyElision();
    void elide();

    Text m_source;
    FontStyleToken m_style;
    std::optional<ColourToken> m_colour;
    Lines m_lines;
    double m_textOpacity = 1.0;
    QString m_full;
    // The whole text's width in the label's font, kept until either changes: layouts ask for the size
    // hint again and again, and each measure shapes the whole text.
    mutable std::optional<int> m_fullAdvance;
    bool m_applying = false;
};

} // namespace tarnwick
