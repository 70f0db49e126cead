/*
 * Lets the user choose between blocking and allowing, and explains the choice under the track. A
 * click arrives from the track as an index and goes through select, while callers use
 * setSelectedMode; both update m_selected, the track and the description, then emit the signal.
 * Language changes rebuild the texts and palette changes reapply the theme. The description's
 * height is reserved for the longer text, so it depends on width and font but not on the mode.
 */
#include "TarnwickDesign/Components/AppGroupModeSelectorView.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// The fixed order of the options.
constexpr AppGroupBlockingType kModes[] = { AppGroupBlockingType::block, AppGroupBlockingType::allow };

// Inverse of kModes: the positions here, in kModes and in the options given by retranslate must
// agree, or a click would select the other mode.
int indexOf(AppGroupBlockingType mode)
{
    return mode == AppGroupBlockingType::block ? 0 : 1;
}

} // namespace

AppGroupModeSelectorView::AppGroupModeSelectorView(AppGroupBlockingType selected, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_track(new SegmentedTrack({ trackHeight, &ThemePadding::sm, &ThemePadding::md, &ThemePadding::sm,
                                     FontStyleToken::bodyLarge, 20.0 },
          this))
    , m_description(new QLabel(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_description->setObjectName(ComponentIds::appGroupModeDescription);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_track);
    column->addWidget(m_description);
    connect(
        m_track, &SegmentedTrack::optionClicked, this, [this](int index) { select(kModes[index], true); });
    applyTheme();
    retranslate();
}

QString AppGroupModeSelectorView::descriptionText() const
{
    return descriptionOf(m_selected);
}

QString AppGroupModeSelectorView::descriptionOf(AppGroupBlockingType mode)
{
    return mode == AppGroupBlockingType::block
        ? localized("Design", "appGroupMode.block.description", "Choose apps and websites you wish to block")
        : localized("Design", "appGroupMode.allow.description",
            "All apps and websites will be blocked. Choose what stays open");
}

void AppGroupModeSelectorView::retranslate()
{
    m_track->setOptions({ { ImageResources::Icons::appLockBlockMode,
                              localized("Design", "appGroupMode.block", "Block") },
        { ImageResources::Icons::appLockAllowMode, localized("Design", "appGroupMode.allow", "Allow") } });
    // Selected again without animation, because the options were just replaced while the mode
    // stayed the same. No signal is emitted.
    m_track->setSelectedIndex(indexOf(m_selected), false);
    updateDescription();
}

// Reads m_selected, so callers store the new mode before calling it.
void AppGroupModeSelectorView::updateDescription()
{
    m_description->setText(descriptionText());
    // Block's line hugs the leading edge, Allow's the trailing one, under their options.
    const Qt::Alignment side
        = m_selected == AppGroupBlockingType::block ? Qt::AlignLeading : Qt::AlignTrailing;
    m_description->setAlignment(side | Qt::AlignTop);
}

void AppGroupModeSelectorView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    static_cast<QVBoxLayout*>(layout())->setSpacing(qRound(theme.spacing.sm));
    // The font has to be set before the height is reserved below, since the measurement uses the
    // label's own font.
    Typography::apply(m_description, theme, FontStyleToken::bodyLongForm);
    // Only the label's palette is changed, so this widget gets no PaletteChange of its own from
    // it.
    QPalette palette = m_description->palette();
    palette.setColor(QPalette::WindowText, theme.colour(TARNWICK_COLOUR(ds.text.primary)));
    m_description->setPalette(palette);
    reserveDescriptionHeight();
}

void AppGroupModeSelectorView::reserveDescriptionHeight()
{
    // The lines of the longer description at this width, and never fewer than two, are reserved, so
    // the layout does not jump when the mode changes and a long translation is not cut off.
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QMargins m = m_description->contentsMargins();
    const QFontMetricsF metrics(m_description->font());
    const int room = m_description->width() - m.left() - m.right();
    // Before the label has a usable width nothing can be measured, and two lines stand until a
    // resize brings one.
    int lines = 2;
    if (room > 0) {
        for (const AppGroupBlockingType mode : kModes) {
            const QRectF bounds
                = metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, descriptionOf(mode));
            // The 0.01 absorbs small measuring errors: with a line spacing of 20, a height of 60.1
            // gives 3.005 - 0.01, which rounds up to 3 lines rather than 4.
            lines = std::max(lines, qCeil(bounds.height() / metrics.lineSpacing() - 0.01));
        }
    }
    // Each line is counted with the theme's extra line spacing, which the font metrics do not
    // include.
    const double height
        = lines * (metrics.height() + theme.typography.style(FontStyleToken::bodyLongForm).lineSpacing());
    m_description->setFixedHeight(qCeil(height) + m.top() + m.bottom());
}

void AppGroupModeSelectorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change where the lines break, so the reserve is worked out again.
    reserveDescriptionHeight();
}

// For callers: the track jumps without animation, yet the signal is emitted as it is for a click.
// Setting the current mode does nothing, which also ends the loop when a listener sets the same
// mode back.
void AppGroupModeSelectorView::setSelectedMode(AppGroupBlockingType mode)
{
    if (mode == m_selected)
        return;
    m_selected = mode;
    m_track->setSelectedIndex(indexOf(mode), false);
    updateDescription();
    Q_EMIT selectedModeChanged(mode);
}

// Path of a click on the track. Clicking the option already chosen neither animates nor emits.
void AppGroupModeSelectorView::select(AppGroupBlockingType mode, bool animate)
{
    if (mode == m_selected)
        return;
    m_selected = mode;
    m_track->setSelectedIndex(indexOf(mode), animate);
    updateDescription();
    Q_EMIT selectedModeChanged(mode);
}

void AppGroupModeSelectorView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
