/*
 * Draws a segmented control as one widget, the track with its plate, holding a row of child
 * buttons that paint only icon, title and focus ring. A click travels from the button to the
 * track, which emits the option's index and changes nothing itself; the owner answers with
 * setSelectedIndex, which checks the button and moves the plate. The plate's rectangle is written
 * by the animation while it slides and taken from the selected button's geometry at rest. Button
 * order, option order and index are the same throughout.
 */
#include "TarnwickDesign/Components/SegmentedTrack.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr double kSlideSeconds = 0.3;

// One option: its icon and title over the track (the plate is the track's), dimmed when the track is
// disabled and it is not the selected one.
class SegmentButton final : public QAbstractButton
{
public:
    // Keeps a reference to the track and reads its metrics at each paint and size query, so the
    // track must outlive the button; as the track's child, it does.
    SegmentButton(const SegmentedTrack& track, SegmentedTrack::Option option, QWidget* parent)
        : QAbstractButton(parent)
        , m_track(track)
        , m_option(std::move(option))
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setText(m_option.title);
        setAccessibleName(m_option.title);
    }

    QSize sizeHint() const override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const auto& m = m_track.metrics();
        const QFontMetricsF fm(theme.typography.font(m.textStyle));
        // A label 50 wide with 12 of padding on each side, an icon of 16 and a gap of 4 would ask
        // for 50 + 24 + 16 + 4 = 94.
        double width = fm.horizontalAdvance(text()) + 2 * theme.paddingOf(m.labelHorizontal);
        if (m_option.icon)
            width += iconSide(fm.height()) + theme.spacing.xs;
        return QSizeF(std::ceil(width), fm.height() + 2 * theme.paddingOf(m.labelVertical)).toSize();
    }
    // Segments share the track equally, so none is narrower than the longest label needs.
    QSize minimumSizeHint() const override { return { m_track.widestOption(), 0 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const auto& m = m_track.metrics();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(ThemePainting::disabledOpacity(theme, true, !m_track.isEnabled() && !isChecked()));
        const QColor colour = theme.colour(
            isChecked() ? TARNWICK_COLOUR(hero.segmentSelectedForeground) : TARNWICK_COLOUR(ds.text.primary));
        const QFont font = theme.typography.font(m.textStyle);
        const QFontMetricsF fm(font);
        const double side = m_option.icon ? iconSide(fm.height()) : 0;
        const double gap = m_option.icon ? theme.spacing.xs : 0;
        const QRectF area = QRectF(rect()).adjusted(
            theme.paddingOf(m.labelHorizontal), 0, -theme.paddingOf(m.labelHorizontal), 0);
        // The title gets what the icon and gap leave: in an area 80 wide with an icon of 16 and a
        // gap of 4, it is elided to 60. The maximum keeps a very narrow segment from asking for a
        // negative width.
        const QString title = fm.elidedText(text(), Qt::ElideRight, std::max(0.0, area.width() - side - gap));
        const double contentWidth = side + gap + fm.horizontalAdvance(title);
        // Icon and title are centred as one block: 60 of content in an area of 100 starts 20 in.
        // Content wider than the area starts at its left edge.
        double x = area.left() + std::max(0.0, (area.width() - contentWidth) / 2);
        if (m_option.icon) {
            const QSize pixels(qRound(side), qRound(side));
            painter.drawImage(QRectF(x, (height() - side) / 2, side, side),
                ImageAssets::render(*m_option.icon, pixels, colour, devicePixelRatioF()));
            x += side + gap;
        }
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRectF(x, 0, area.right() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
        if (hasFocus()) {
            // Inside the segment: the track leaves no room around it.
            painter.setOpacity(1);
            ThemePainting::paintFocusRingWithin(painter, rect(), theme.radii.xl, theme);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // QAbstractButton handles Space itself. Return and Enter go through click(), so they emit
        // the same signal as the mouse, and returning here keeps the key from passing on to the
        // parent.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    void nextCheckState() override { } // the owner decides what is selected

private:
    double iconSide(double textHeight) const { return m_track.metrics().iconSide.value_or(textHeight); }

    const SegmentedTrack& m_track;
    SegmentedTrack::Option m_option;
};

} // namespace

SegmentedTrack::SegmentedTrack(const Metrics& metrics, QWidget* parent)
    : QWidget(parent)
    , m_metrics(metrics)
    , m_row(new QHBoxLayout(this))
    , m_slide(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(metrics.height);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_plate = value.toRectF();
        update();
    });
    applyTheme();
}

// Takes the row's padding and spacing from the theme, rounded to whole pixels for the layout. Runs
// at construction and again on each palette change.
void SegmentedTrack::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.paddingOf(m_metrics.rowPadding));
    m_row->setContentsMargins(pad, pad, pad, pad);
    m_row->setSpacing(qRound(theme.spacing.sm));
}

// Every segment reports this as its minimum width: hints of 60, 90 and 75 give each of the three
// at least 90. Zero without options.
int SegmentedTrack::widestOption() const
{
    int widest = 0;
    for (const QAbstractButton* button : m_buttons)
        widest = std::max(widest, button->sizeHint().width());
    return widest;
}

// Replaces all the buttons. Each one captures its index when made, so the list is rebuilt as a
// whole and never reordered in place.
void SegmentedTrack::setOptions(const std::vector<Option>& options)
{
    for (QAbstractButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    for (int i = 0; i < int(options.size()); ++i) {
        auto* button = new SegmentButton(*this, options[size_t(i)], this);
        button->setObjectName(ComponentIds::segment(i));
        connect(button, &QAbstractButton::clicked, this, [this, i] { Q_EMIT optionClicked(i); });
        // The equal stretch factor is what shares the track's width evenly.
        m_row->addWidget(button, 1);
        m_buttons.push_back(button);
    }
    // Applies the earlier index to the new buttons, which start unchecked. An index the new list
    // doesn't reach is dropped: with 2 selected and only two options now, nothing stays selected.
    setSelectedIndex(m_selected, false);
}

QAbstractButton* SegmentedTrack::button(int index) const
{
    return index >= 0 && index < count() ? m_buttons[size_t(index)] : nullptr;
}

// The geometry is in the track's own coordinates because the buttons are its direct children. The
// index needs no check here, since setSelectedIndex stores only those in range.
QRectF SegmentedTrack::targetPlate() const
{
    if (!m_selected)
        return {};
    return QRectF(m_buttons[size_t(*m_selected)]->geometry());
}

void SegmentedTrack::setSelectedIndex(std::optional<int> index, bool animate)
{
    if (index && (*index < 0 || *index >= count()))
        index.reset();
    // Read before the new index is stored: a first selection has no plate to slide from and
    // appears in place.
    const bool hadPlate = m_selected.has_value();
    m_selected = index;
    for (int i = 0; i < count(); ++i)
        m_buttons[size_t(i)]->setChecked(index == i);
    // A slide still running would go on writing its own values over the plate set below.
    m_slide->stop();
    const QRectF target = targetPlate();
    const int duration = motionDurationMs(kSlideSeconds);
    // Slides only between two selections, on a visible track and with a motion duration above
    // zero. The start is the plate as drawn now, so a choice made in the middle of a slide carries
    // on from there without a jump.
    if (animate && hadPlate && index && duration > 0 && !m_plate.isEmpty() && isVisible()) {
        m_slide->setStartValue(m_plate);
        m_slide->setEndValue(target);
        m_slide->setDuration(duration);
        m_slide->start();
    } else {
        m_plate = target;
    }
    update();
}

void SegmentedTrack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Lays the buttons out now; otherwise the plate would be taken from their geometry before the
    // resize. A slide under way is given up, as its end point belongs to the old size.
    m_row->activate();
    m_slide->stop();
    m_plate = targetPlate();
}

void SegmentedTrack::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    // An option's dimming depends on the track's enabled state, so each is repainted when that
    // changes.
    if (event->type() == QEvent::EnabledChange)
        for (QAbstractButton* button : m_buttons)
            button->update();
    QWidget::changeEvent(event);
}

void SegmentedTrack::paintEvent(QPaintEvent*)
{
    // The buttons can move without the track being resized (a later layout pass once the style has
    // polished them): at rest the plate follows the selected button to where it is now.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_plate = targetPlate();
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), theme.radii.xl),
        theme.colour(TARNWICK_COLOUR(ds.surface.subtle)));
    // The fill is close to every surface the track is put on: the edge is what shows where it is. It
    // dims with the options when the track is off.
    painter.setOpacity(ThemePainting::disabledOpacity(theme, isEnabled()));
    ThemePainting::paintBorder(painter, QRectF(rect()), theme, &ThemeRadii::xl, &ThemeStrokes::hairline,
        TARNWICK_COLOUR(ds.border.control), ThemeBorderPlacement::inside);
    painter.setOpacity(1);
    // Child widgets are painted after their parent, which puts the plate above the track's fill
    // and below the titles.
    if (!m_plate.isEmpty()) {
        const ThemeGradientStyle plate { &ThemeGradients::modeSelectorSelected, ThemeGradient::topToBottom(),
            1.0 };
        painter.fillPath(ThemePainting::roundedRect(m_plate, theme.radii.xl), plate.resolve(theme, m_plate));
    }
}

} // namespace tarnwick
