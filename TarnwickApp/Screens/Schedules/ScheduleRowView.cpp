/*
 * Draws one schedule as a wide button holding the icon, group name, days and time range, with a
 * separate switch beside it. The row works on its own copy of the data and has no way to take new
 * data, so a changed schedule is shown by building a new row. It never changes the schedule
 * itself: clicks leave as editRequested or toggled, each with the stored schedule, and the owner
 * acts on them.
 */
#include "TarnwickApp/Screens/Schedules/ScheduleRowView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/IconTileView.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kGroupMissing { "Mac", "schedules.row.groupMissing", "Deleted app group" };
constexpr LocalizedText kToggle { "Mac", "schedules.row.toggle", "On" };
constexpr int kVerticalPadding = 11;

} // namespace

ScheduleRowView::ScheduleRowView(const SchedulesViewModel::Row& row, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
{
    setObjectName(SchedulesIds::row);
    // Across the whole card, so the switches line up at its edge.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    // The row button keeps room for its focus ring inside; the row is as tall as without it.
    const int vertical = kVerticalPadding - PlainRowButton::ringRoom();
    // If the ring room were 3, these margins would be 11 - 3 = 8, and the 3 inside the button
    // would bring the space above and below its content back to 11.
    outer->setContentsMargins(0, vertical, 0, vertical);
    auto* line = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this);
    outer->addWidget(line);

    m_button = new PlainRowButton(line);
    m_button->setObjectName(SchedulesIds::rowButton);
    auto* label = new QHBoxLayout(m_button);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(qRound(ThemeSpacing::standard().md));
    label->addWidget(new IconTileView(ImageResources::Icons::schedule, m_button));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, m_button);
    // The group may be gone while its schedule remains; the row then shows a fixed text in place
    // of the name.
    ThemedLabel::Text title
        = row.group ? ThemedLabel::Text(row.group->name) : ThemedLabel::Text(kGroupMissing);
    auto* titleLabel = new ThemedLabel(
        title, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    titleLabel->setObjectName(SchedulesIds::rowTitle);
    texts->addWidget(titleLabel);
    auto* detail = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, texts);
    // The weekdays, and the schedule below, are captured by value, so the text functions do not
    // depend on the caller's `row` staying alive.
    auto* days = new ThemedLabel(
        ComposedText { [weekdays = row.schedule.weekdays] { return weekdaysText(weekdays); } },
        FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single,
        detail);
    days->setObjectName(SchedulesIds::rowDays);
    detail->addWidget(days);
    auto* range = new Capsule(
        ComposedText { [schedule = row.schedule] { return scheduleTimeRangeText(schedule); } },
        { FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.brand), TARNWICK_COLOUR(ds.surface.raised),
            TARNWICK_COLOUR(ds.border.default_), &ThemePadding::sm, &ThemePadding::xxs },
        detail);
    range->label()->setObjectName(SchedulesIds::rowRange);
    detail->addWidget(range);
    detail->addStretch();
    texts->addWidget(detail);
    label->addWidget(texts, 1);
    label->addSpacing(8);
    // Lets clicks on the icon and texts reach the button beneath them. This has to run after the
    // label is filled, since findChildren() sees only the widgets that exist by then, nested ones
    // included.
    for (QWidget* child : m_button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(m_button, 1);

    m_switch = new Switch(kToggle.resolve(), Switch::Size::regular, line);
    m_switch->setObjectName(SchedulesIds::rowSwitch);
    // Set before the click handler is connected; setChecked() does not emit clicked in any case,
    // so showing the state cannot ask for a change.
    m_switch->setChecked(row.schedule.isActive);
    line->addWidget(m_switch);

    setRowDimmed(this, !row.schedule.isActive);
    connect(m_button, &QAbstractButton::clicked, this, [this] { Q_EMIT editRequested(m_row.schedule); });
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) {
        // The switch shows the stored state; the model's answer redraws it.
        const QSignalBlocker blocker(m_switch);
        // Example: the schedule is on and the user clicks. Qt has already turned the switch off
        // and `checked` is false; the switch goes back to on, and toggled(false, ...) asks for the
        // change. If the model leaves the schedule as it was, the switch is already right without
        // a redraw.
        m_switch->setChecked(m_row.schedule.isActive);
        Q_EMIT toggled(checked, m_row.schedule);
    });
}

QWidget* ScheduleRowView::button() const
{
    return m_button;
}

void ScheduleRowView::paintEvent(QPaintEvent*)
{
    if (m_row.showsDivider)
        paintRowDivider(this);
}

} // namespace tarnwick
