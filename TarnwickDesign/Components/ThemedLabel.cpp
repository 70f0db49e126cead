#include "TarnwickDesign/Components/ThemedLabel.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegularExpression>

namespace tarnwick {

ThemedLabel::ThemedLabel(
    Text text, FontStyleToken style, std::optional<ColourToken> colour, Lines lines, QWidget* parent)
    : QLabel(parent)
    , m_source(std::move(text))
    , m_style(style)
    , m_colour(colour)
    , m_lines(lines)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    applyLines();
    applyTheme();
    refreshText();
}

void ThemedLabel::setLines(Lines lines)
{
    if (lines == m_lines)
        return;
    m_lines = lines;
    applyLines();
    refreshText();
}

void ThemedLabel::applyLines()
{
    setWordWrap(m_lines != Lines::single);
    if (m_lines == Lines::single)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void ThemedLabel::setSource(Text text)
{
    m_source = std::move(text);
    refreshText();
}

QSize ThemedLabel::sizeHint() const
{
    if (m_lines != Lines::single)
        return QLabel::sizeHint();
    // The whole text, not the cut one: the hint must not shrink once the label was narrowed.
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    if (!m_fullAdvance)
        m_fullAdvance = metrics.horizontalAdvance(m_full);
    return { *m_fullAdvance + margins.left() + margins.right() + 1,
        metrics.height() + margins.top() + margins.bottom() };
}

QSize ThemedLabel::minimumSizeHint() const
{
    // The hint's height alone: its width would measure the whole text again.
    if (m_lines == Lines::single) {
        const QMargins margins = contentsMargins();
        return { 0, fontMetrics().height() + margins.top() + margins.bottom() };
    }
    return QLabel::minimumSizeHint();
}

void ThemedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_fullAdvance.reset();
    QLabel::changeEvent(event);
    if (m_applying)
        return;
    if (event->type() == QEvent::LanguageChange)
        refreshText();
    else if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void ThemedLabel::setTextStyle(FontStyleToken style)
{
    if (m_style == style)
        return;
    m_style = style;
    applyTheme();
    updateGeometry();
}

void ThemedLabel::setTextOpacity(double opacity)
{
    if (qFuzzyCompare(m_textOpacity, opacity))
        return;
    m_textOpacity = opacity;
    applyTheme();
}

void ThemedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_lines == Lines::single)
        elide();
}

void ThemedLabel::applyTheme()
{
    m_applying = true;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    Typography::apply(this, theme, m_style);
    if (m_colour) {
        QPalette palette = this->palette();
        // Labels inside buttons paint with the button-text role.
        QColor colour = theme.colour(*m_colour);
        colour.setAlphaF(colour.alphaF() * m_textOpacity);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        palette.setColor(QPalette::Text, colour);
        setPalette(palette);
    }
    m_applying = false;
    applyElision();
}

void ThemedLabel::refreshText()
{
    m_full = resolvedText(m_source);
    m_fullAdvance.reset();
    setAccessibleName(m_full);
    if (m_lines == Lines::wrap) {
        setText(m_full);
    } else if (m_lines == Lines::wrapInsideWords) {
        // A zero-width space after each separator lets the line break there and shows nothing.
        static const QRegularExpression separators(QStringLiteral("([@._+/-])"));
        setText(QString(m_full).replace(separators, QStringLiteral("\\1\u200B")));
    } else {
        applyElision();
    }
    updateGeometry();
}

void ThemedLabel::applyElision()
{
    if (m_lines != Lines::single)
        return;
    // Until its first resize event the label has Qt's made-up size, not one a layout gave it. That
    // event comes before the label is first shown or drawn, and cuts the text then: cutting it for the
    // made-up size would only shape the text once more.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        if (text() != m_full)
            setText(m_full);
        return;
    }
    elide();
}

void ThemedLabel::elide()
{
    const int room = contentsRect().width();
    // Before the first layout pass the whole text sets the size hint.
    const QString shown = room > 0 ? fontMetrics().elidedText(m_full, Qt::ElideRight, room) : m_full;
    if (shown != text())
        setText(shown);
}

} // namespace tarnwick
