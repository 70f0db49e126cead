/*
 * Draws the Apple button by hand and sizes it from its text. retranslate sets the text and the
 * fixed size, and paintEvent measures again with the same labelFont, so the centred mark and words
 * agree with the width chosen earlier. A language change runs retranslate once more.
 */
#include "TarnwickApp/Screens/Account/AppleSignInButton.h"

#include "TarnwickApp/Screens/Account/AccountTexts.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr int kSymbolSize = 14;
// Raises the mark this far above the exact vertical centre.
constexpr int kSymbolLift = 1;

} // namespace

AppleSignInButton::AppleSignInButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    retranslate();
}

// With a text 150 wide the content is 14 + 5 + 150 = 169, so the plate stays at 190. With 180 it
// is 199, and the width becomes 199 + 10 + 8 = 217.
void AppleSignInButton::retranslate()
{
    setText(AccountTexts::appleButton.resolve());
    setAccessibleName(text());
    // The plate keeps its width unless the text in this language needs more.
    const int content = kSymbolSize + gap + QFontMetrics(labelFont()).horizontalAdvance(text());
    setFixedSize(content <= plateWidth ? int(plateWidth) : content + 2 * gap + 8, plateHeight);
}

QFont AppleSignInButton::labelFont() const
{
    QFont font = this->font();
    font.setPointSizeF(fontPointSize);
    font.setWeight(QFont::Medium);
    return font;
}

void AppleSignInButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void AppleSignInButton::keyPressEvent(QKeyEvent* event)
{
    // Return is taken here because an unhandled key goes up to SignInView, which would submit the
    // email form instead of pressing this button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// The look is Apple's own for its button (black plate, white mark and text): fixed colours of the theme,
// the same in both schemes.
void AppleSignInButton::paintEvent(QPaintEvent*)
{
    const ThemeColours::Fixed& colours = ThemeEnvironment::themeFor(this).colours.fixed;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(plate, isDown() ? colours.appleButtonPressed : colours.appleButton);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawPath(plate);
    }
    // Set after the plate is filled, so a disabled button fades only its mark and text.
    if (!isEnabled())
        painter.setOpacity(0.5);

    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth = kSymbolSize + gap + textWidth;
    // Mark, gap and text are centred as one group: 169 of content on a 190 plate starts at 10.
    const int left = (width() - contentWidth) / 2;
    const qreal ratio = devicePixelRatioF();
    const QImage symbol = ImageAssets::render(
        ImageResources::Symbols::appleLogo, { kSymbolSize, kSymbolSize }, colours.appleButtonInk, ratio);
    painter.drawImage(
        QRectF(left, (height() - kSymbolSize) / 2.0 - kSymbolLift, kSymbolSize, kSymbolSize), symbol);
    painter.setFont(font);
    painter.setPen(colours.appleButtonInk);
    painter.drawText(QRect(left + kSymbolSize + gap, 0, textWidth + 1, height()),
        Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace tarnwick
