/*
 * Builds one row of the time-limit list from a copy of its model row, and the usage bar shown in
 * it. The content is laid out once in the constructor, so a changed limit needs a new row view.
 * Clicks leave as signals that carry the stored limit, and the row changes no limit itself. The
 * switch follows the same rule: it goes back to the stored state and only reports what the user
 * asked for.
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitRowView.h"

#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/IconTileView.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr LocalizedText kToggle { "Mac", "timeLimits.row.toggle", "On" };
constexpr LocalizedText kKeep { "Mac", "timeLimits.pending.keep", "Keep It as It Is" };

// The text is a sink parameter, moved on into the label. The object name is the same in each row,
// so a lookup has to start from the row it means.
ThemedLabel* statusLabel(ThemedLabel::Text text, QWidget* parent)
{
    auto* label = new ThemedLabel(std::move(text), FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, parent);
    label->setObjectName(TimeLimitsIds::rowStatus);
    return label;
}

} // namespace

// The fraction is stored as given, and paintEvent() limits it to the range it can draw.
TimeLimitBarView::TimeLimitBarView(double fraction, bool isSpent, QWidget* parent)
    : QWidget(parent)
    , m_fraction(fraction)
    , m_spent(isSpent)
{
    setObjectName(TimeLimitsIds::rowBar);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Paints the full track first and the fill over it from the left edge. Both ends are rounded by
// half the height, which is 3 px for the 6 px bar.
void TimeLimitBarView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    painter.fillPath(ThemePainting::roundedRect(track, track.height() / 2),
        theme.colour(TARNWICK_COLOUR(ds.border.input)));
    // A share of 0.25 on a 200 px track gives a 50 px fill. Anything above 1 fills the track and
    // no more, and anything below 0 counts as 0.
    const double width = std::clamp(m_fraction, 0.0, 1.0) * track.width();
    // With nothing used, the track stays empty.
    if (width <= 0)
        return;
    const QRectF fill(track.left(), track.top(), width, track.height());
    painter.fillPath(ThemePainting::roundedRect(fill, fill.height() / 2),
        theme.colour(m_spent ? TARNWICK_COLOUR(ds.status.errorSolid) : TARNWICK_COLOUR(ds.brand.indigo)));
}

// Builds the row from top to bottom: the line with the button and the switch, the bar if there is
// one, the status, and the pending change if there is one. The row keeps its own copy of the data
// because the signal handlers and paintEvent() need it after the constructor has returned.
TimeLimitRowView::TimeLimitRowView(const TimeLimitsViewModel::Row& row, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
{
    setObjectName(TimeLimitsIds::row);
    // Across the whole card, so the switches line up at its edge.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    // The row button keeps room for its focus ring inside; the row is as tall as without it.
    const int pad = qRound(ThemePadding::standard().md) - PlainRowButton::ringRoom();
    outer->setContentsMargins(0, pad, 0, pad);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm, this);
    outer->addWidget(column);

    auto* line = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, column);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The icon and the two texts sit inside one button, while the switch is its sibling. That way
    // a click on the switch does not open the editor.
    auto* button = new PlainRowButton(line);
    m_button = button;
    button->setObjectName(TimeLimitsIds::rowButton);
    auto* label = new QHBoxLayout(button);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(qRound(ThemeSpacing::standard().md));
    label->addWidget(new IconTileView(ImageResources::Icons::clock, button));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, button);
    // The text functions capture copies of the group and the limit, since the row passed in by
    // reference may be gone when they run again.
    auto* title = new ThemedLabel(ComposedText { [group = row.group] { return timeLimitGroupName(group); } },
        FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    title->setObjectName(TimeLimitsIds::rowTitle);
    auto* summary = new ThemedLabel(ComposedText { [limit = row.limit] { return timeLimitSummary(limit); } },
        FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts);
    summary->setObjectName(TimeLimitsIds::rowSummary);
    texts->addWidget(title);
    texts->addWidget(summary);
    label->addWidget(texts, 1);
    label->addSpacing(8);
    // Mouse events have to pass through the icon and the labels to reach the button. This runs
    // after they are all in place, because it only finds children that already exist.
    for (QWidget* child : button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(button, 1);
    m_switch = new Switch(kToggle.resolve(), Switch::Size::regular, line);
    m_switch->setObjectName(TimeLimitsIds::rowSwitch);
    // The state is set before the click handler is connected further down, so the first value is
    // not reported as a user's change.
    m_switch->setChecked(row.limit.isActive);
    line->addWidget(m_switch);
    column->addWidget(line);

    using Kind = TimeLimitsViewModel::Status::Kind;
    // The mode goes in beside the status because statusText() words the status with both.
    const ComposedText statusText { [status = row.status, mode = row.limit.mode] {
        return TimeLimitsViewModel::statusText(status, mode);
    } };
    // Only two kinds get a bar: counting shows the share used so far, and spent shows a full bar
    // in the error colour. Any other kind has just the status text.
    if (row.status.kind == Kind::counting)
        column->addWidget(new TimeLimitBarView(row.status.fractionUsed(), false, column));
    else if (row.status.kind == Kind::spent)
        column->addWidget(new TimeLimitBarView(1.0, true, column));
    column->addWidget(statusLabel(statusText, column));

    // The pending change is optional. Its text and the keep button are built only when it is
    // there, so dereferencing it below is valid.
    if (row.pending) {
        auto* pending = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, column);
        pending->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        pending->addWidget(new ThemeIconView(ImageResources::Icons::calendarLine, &ThemeIconSizes::xs,
            TARNWICK_COLOUR(ds.text.link), pending));
        auto* text = new ThemedLabel(
            ComposedText { [pending = *row.pending] { return timeLimitPendingText(pending); } },
            FontStyleToken::bodySecondaryStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap,
            pending);
        text->setObjectName(TimeLimitsIds::rowPending);
        pending->addWidget(text, 1);
        pending->boxLayout()->addSpacing(8);
        auto* keep = new ButtonView(kKeep, { ThemeButtonVariant::tertiary, ThemeButtonSize::s }, pending);
        keep->setObjectName(TimeLimitsIds::keepButton);
        pending->addWidget(keep);
        column->addWidget(pending);
        // The signal carries the current limit and not the pending one, since the user asks for
        // things to stay as they are.
        connect(keep, &QAbstractButton::clicked, this, [this] { Q_EMIT keepRequested(m_row.limit); });
    }

    // An inactive limit is dimmed but still built in full, with its handlers connected.
    setRowDimmed(this, !row.limit.isActive);
    connect(button, &QAbstractButton::clicked, this, [this] { Q_EMIT editRequested(m_row.limit); });
    // By the time clicked arrives, the switch has already flipped. The handler puts it back to the
    // stored state and then emits the wanted value. For an active limit switched off, the switch
    // shows on again while toggled(false) goes out, and the display changes only when a new row is
    // built from the model.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) {
        // Without the blocker, setChecked() would make the switch emit its own toggled signal for
        // a change the user did not make.
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(m_row.limit.isActive);
        Q_EMIT toggled(checked, m_row.limit);
    });
}

// The children draw themselves, so only the divider is left to paint here.
void TimeLimitRowView::paintEvent(QPaintEvent*)
{
    if (m_row.showsDivider)
        paintRowDivider(this);
}

} // namespace tarnwick
