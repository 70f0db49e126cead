/*
 * Builds a popup from a `Content` value at construction, then turns clicks and keys into the
 * `finished` signal. Parts that are not asked for leave their member pointers null, and the later
 * methods test these before use. Keys click the buttons instead of emitting the signal themselves,
 * so mouse and keyboard share one path. `fill` puts a popup into a host and passes the signal on
 * to two callbacks. `applyTheme` runs at the end of construction and on a palette change, as the
 * margins and the illustration's size come from the theme.
 */
#include "TarnwickDesign/Components/ConfirmPopupView.h"

#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/PopupFocus.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr double kIllustrationWidth = 120;
constexpr double kGlowDiameter = 120;
constexpr double kGlowBlur = 12;

// The illustration on a soft periwinkle glow.
class Illustration final : public QWidget
{
public:
    Illustration(ImageResource image, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(ComponentIds::popupImage);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new ThemeIconView(image, IconSizeToken::constant(kIllustrationWidth), std::nullopt, this), 0,
            Qt::AlignCenter);
        // The fixed policy leaves the size to the popup, whose `applyTheme` sets it together with
        // the bottom margin.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QColor glow = theme.colour(TARNWICK_COLOUR(ds.brand.periwinkle));
        // Scales the token's own alpha, so an opaque colour ends at 0.12 and a half transparent
        // one at 0.06.
        glow.setAlphaF(glow.alphaF() * 0.12);
        QColor clear = glow;
        clear.setAlphaF(0);
        // A disc blurred by its radius: full strength inside, fading out across the blur's width.
        const QPointF centre = QRectF(rect()).center() - QPointF(0, contentsMargins().bottom() / 2.0);
        // 60 + 12 = 72: the fade is centred on the disc's edge and reaches one blur width past it.
        const double outer = kGlowDiameter / 2 + kGlowBlur;
        QRadialGradient gradient(centre, outer);
        gradient.setColorAt(0, glow);
        // (60 - 12) / 72 puts this stop at two thirds of the radius, so the glow is even for 48
        // and fades over the last 24.
        gradient.setColorAt((kGlowDiameter / 2 - kGlowBlur) / outer, glow);
        gradient.setColorAt(1, clear);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, outer, outer);
    }
};

ButtonView* makeButton(const ThemedLabel::Text& text, const ButtonView::Options& options, QWidget* parent)
{
    return new ButtonView(text, options, parent);
}

// Side by side the two buttons share the row equally; where either title would be cut in its half, they
// go one above the other, the confirm button on top, each as wide as the row.
void arrangeButtons(RowView* row, ButtonView* cancel, ButtonView* confirm)
{
    // Worked out from the popup's fixed width, not from the row's, because the row has not been
    // laid out when the constructor calls this. With a padding of 24 the room is 420 - 48 = 372.
    const int room = ConfirmPopupView::popupWidth - 2 * qRound(ThemeEnvironment::themeFor(row).padding.xxl);
    const int gap = row->boxLayout()->spacing();
    // Both buttons have the same stretch, so the wider one decides for the pair.
    const int widest = std::max(cancel->sizeHint().width(), confirm->sizeHint().width());
    // With a room of 372 and a gap of 8, a widest button of 182 needs exactly 372 and the two stay
    // side by side; at 183 they need 374 and are stacked. The cancel button was added first, so
    // bottom to top is the direction that puts confirm above it.
    row->boxLayout()->setDirection(
        2 * widest + gap > room ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
}

} // namespace

ConfirmPopupView* ConfirmPopupView::fill(QWidget* host, Content content, QWidget* detail,
    std::function<void()> confirm, std::function<void()> cancel)
{
    auto* popup = new ConfirmPopupView(std::move(content), detail, host);
    // Focus given to the host goes on to the popup, and from there to the cancel button where the
    // popup has that as its own proxy.
    host->setFocusProxy(popup);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(popup);
    // With `host` as the context the connection ends when the host is destroyed. Both callbacks
    // are called without a test, so neither may be empty.
    connect(popup, &ConfirmPopupView::finished, host,
        [confirm = std::move(confirm), cancel = std::move(cancel)](Result result) {
            if (result == Result::confirmed)
                confirm();
            else
                cancel();
        });
    return popup;
}

ConfirmPopupView::ConfirmPopupView(Content content, QWidget* detail, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
{
    setObjectName(ComponentIds::confirmPopup);
    setFocusPolicy(Qt::StrongFocus);
    // The wrapped labels break their lines within this width, and `arrangeButtons` counts on it.
    setFixedWidth(popupWidth);
    auto* outer = new QVBoxLayout(this);
    auto* column = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::sm, this);
    outer->addWidget(column);

    if (m_content.image) {
        m_illustration = new Illustration(*m_content.image, column);
        column->addWidget(m_illustration);
    }
    auto* title = new ThemedLabel(m_content.title,
        m_content.image ? FontStyleToken::titleMoment : FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, column);
    title->setObjectName(ComponentIds::popupTitle);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(title);
    if (m_content.subtitle) {
        auto* subtitle = new ThemedLabel(*m_content.subtitle, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, column);
        subtitle->setObjectName(ComponentIds::popupSubtitle);
        subtitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(subtitle);
    }
    if (detail)
        column->addWidget(detail);
    // Without the confirm button the cancel button is left out too, whatever `offersCancel` says,
    // and Escape is then left to the host.
    if (m_content.offersConfirm) {
        // This wrapper carries the space above the buttons, which `applyTheme` sets as its top
        // margin, so the row inside needs no margin of its own.
        m_buttonRow = new QWidget(column);
        m_buttonRow->setObjectName(ComponentIds::popupButtons);
        m_buttonRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* rowLayout = new QVBoxLayout(m_buttonRow);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, m_buttonRow);
        rowLayout->addWidget(row);
        // Both the flag and a text are needed: `offersCancel` is true by default, so a notice can
        // leave out its cancel button just by giving no text.
        if (m_content.offersCancel && m_content.cancelText) {
            m_cancel = makeButton(*m_content.cancelText,
                { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::l, ThemeButtonRole::regular, true },
                row);
            m_cancel->setObjectName(ComponentIds::popupCancel);
            row->addWidget(m_cancel, 1);
            connect(m_cancel, &ButtonView::clicked, this, [this] { Q_EMIT finished(Result::cancelled); });
        }
        m_confirm = makeButton(m_content.confirmText,
            { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::l, m_content.confirmRole, true },
            row);
        m_confirm->setObjectName(ComponentIds::popupConfirm);
        m_confirm->setEnabled(!m_content.isConfirmDisabled);
        row->addWidget(m_confirm, 1);
        connect(m_confirm, &ButtonView::clicked, this, [this] { Q_EMIT finished(Result::confirmed); });
        column->addWidget(m_buttonRow);
        if (m_cancel) {
            // The titles are worded again after the row hears of a new language: measured from the loop.
            applyInEachLanguage(m_buttonRow, [row, cancel = m_cancel, confirm = m_confirm] {
                // `row` is the timer's context, so a call still waiting when the row is destroyed
                // is dropped and does not touch deleted buttons.
                QTimer::singleShot(0, row, [row, cancel, confirm] { arrangeButtons(row, cancel, confirm); });
            });
            // The call above has only queued a measurement for the event loop; this one settles
            // the direction before the popup is first shown.
            arrangeButtons(row, m_cancel, m_confirm);
        }
    }
    // Where the choice is destructive the safe button takes the focus given to the popup (by its host,
    // say), so its ring shows what Return does.
    if (isDestructive() && m_cancel)
        setFocusProxy(m_cancel);
    // Comes last, because it sizes the illustration and the button row only if they have been
    // made.
    applyTheme();
}

void ConfirmPopupView::setConfirmDisabled(bool disabled)
{
    // The flag is stored even when there is no confirm button to change.
    m_content.isConfirmDisabled = disabled;
    if (m_confirm)
        m_confirm->setEnabled(!disabled);
}

void ConfirmPopupView::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad carries the keypad modifier, so that one is let through; a key held with
    // Shift, Control or another modifier gets the default handling.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // An offered cancel comes first, so `escapeConfirms` counts only on a popup without that
        // button. Even there, Escape does not choose a disabled or destructive confirm.
        if (m_cancel) {
            m_cancel->click();
        } else if (m_content.escapeConfirms && m_confirm && m_confirm->isEnabled() && !isDestructive()) {
            m_confirm->click();
        } else {
            event->ignore(); // the popup's host decides
            return;
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return never carries out a destructive choice: with a way back offered, it is the default.
        if (isDestructive() && m_cancel)
            m_cancel->click();
        else if (m_confirm && m_confirm->isEnabled())
            m_confirm->click();
        // Accepted even when nothing was clicked, so Return on a disabled confirm does not travel
        // on to the host.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// A field in the caller's detail that already has the focus keeps it. With no focused widget at
// all both tests pass, and the popup takes the focus or hands it to its proxy.
void ConfirmPopupView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Return and Escape reach the popup at once, whatever had the focus before it opened.
    if (!isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this)
        setFocus(Qt::PopupFocusReason);
}

void ConfirmPopupView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

// QWidget calls this for Tab and Shift+Tab, with `next` false when moving backwards.
bool ConfirmPopupView::focusNextPrevChild(bool next)
{
    return PopupFocus::moveWithin(this, next);
}

void ConfirmPopupView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.xxl);
    layout()->setContentsMargins(pad, pad, pad, pad);
    // The glow's `paintEvent` reads this margin back and moves its centre up by half of it, to
    // stay behind the picture.
    if (m_illustration)
        m_illustration->setContentsMargins(0, 0, 0, qRound(theme.padding.sm));
    // The width is 120 + 2 * 12 = 144, the glow with its blur on both sides; the height is the
    // picture's 120 plus the margin just set.
    if (m_illustration)
        m_illustration->setFixedSize(
            qRound(kGlowDiameter + 2 * kGlowBlur), qRound(kIllustrationWidth + theme.padding.sm));
    if (m_buttonRow)
        m_buttonRow->setContentsMargins(0, qRound(theme.padding.md), 0, 0);
}

} // namespace tarnwick
