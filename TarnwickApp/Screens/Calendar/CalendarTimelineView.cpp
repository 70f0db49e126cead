/*
 * Builds the card of one day as a column of three parts: a message that shows only when the day
 * yields a text, a wrapping strip of all-day chips, and the painted canvas. The constructor makes
 * them once, and each render passes the new day on, replacing the chips only when the all-day list
 * differs from the one last shown. Menu actions are kept here for the chips and in the canvas for
 * its blocks, so setActions has to reach both.
 */
#include "TarnwickApp/Screens/Calendar/CalendarTimelineView.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/PlainToolTip.h"

#include <QMenu>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kTimelineTitle { "Mac", "calendar.timeline.title", "Timeline" };
constexpr LocalizedText kTimelineTitleToday { "Mac", "calendar.timeline.title.today", "Your day" };
constexpr LocalizedText kAllDay { "Mac", "calendar.timeline.allDay", "All day" };

} // namespace

CalendarTimelineView::CalendarTimelineView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::timeline);
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const int padding = qRound(ThemePadding::standard().md);
    content->layout()->setContentsMargins(0, padding, 0, padding);
    m_empty = new ThemedLabel(QString(), FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, content);
    m_empty->setObjectName(CalendarIds::timelineEmpty);
    content->addWidget(m_empty);
    m_chips = new QWidget(content);
    // The layout installs itself on m_chips through its parent argument; rebuildChips later
    // reaches it through layout().
    new WrapLayout(8, m_chips);
    content->addWidget(m_chips);
    m_canvas = new CalendarTimelineCanvas(content);
    content->addWidget(m_canvas);
    m_card = new SettingsCardView(kTimelineTitle, std::nullopt, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

void CalendarTimelineView::setDraggable(CalendarTimelineCanvas::Draggable draggable)
{
    m_canvas->setDraggable(std::move(draggable));
}

void CalendarTimelineView::setActions(CalendarTimelineCanvas::Actions actions)
{
    // The copy comes first, because the next line moves the argument away.
    m_actions = actions;
    m_canvas->setActions(std::move(actions));
}

void CalendarTimelineView::render(
    const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow)
{
    m_card->title()->setSource(day.isToday ? kTimelineTitleToday : kTimelineTitle);
    // Assistive technology names the painted timeline as the card's title does.
    m_canvas->setAccessibleName((day.isToday ? kTimelineTitleToday : kTimelineTitle).resolve());
    const QString empty = CalendarTimeline::emptyText(day, now);
    m_empty->setSource(empty);
    m_empty->setVisible(!empty.isEmpty());
    // m_shownChips starts empty, so a first day without all-day items builds nothing. An unchanged
    // list keeps its chip widgets as they are.
    if (day.allDay != m_shownChips)
        rebuildChips(day, now);
    m_chips->setVisible(!day.allDay.isEmpty());
    m_canvas->setDay(day, now, eventsRow);
}

void CalendarTimelineView::rebuildChips(const CalendarDay& day, const QDateTime& now)
{
    m_shownChips = day.allDay;
    // Deletion waits for the event loop, so each chip leaves the layout and its parent now;
    // otherwise the next rebuild's search for children could find it again. It is hidden first
    // because a widget without a parent counts as a window of its own.
    for (Capsule* chip : m_chips->findChildren<Capsule*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_chips->layout()->removeWidget(chip);
        chip->hide();
        chip->setParent(nullptr);
        chip->deleteLater();
    }
    for (const CalendarItem& item : day.allDay) {
        // The title, then "All day" quieter, as its own word.
        auto* chip = new Capsule(CalendarItemText::displayTitle(item),
            { FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.brand), TARNWICK_COLOUR(ds.border.input),
                TARNWICK_COLOUR(ds.border.input), &ThemePadding::sm, &ThemePadding::xs },
            m_chips);
        chip->setLeadingIcon(
            Capsule::Icon { ImageResources::Icons::calendarLine, 12, TARNWICK_COLOUR(ds.text.secondary) });
        chip->setTrailingText(kAllDay, TARNWICK_COLOUR(ds.text.secondary));
        chip->setObjectName(CalendarIds::allDayChip);
        chip->setToolTip(plainToolTip(CalendarItemText::summaryText(item, now)));
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        // The handler holds its own copy of the item, so it does not depend on the day given to
        // render. m_actions is read when the menu opens, so actions set after the chips were built
        // still count.
        connect(chip, &QWidget::customContextMenuRequested, chip, [this, chip, item](const QPoint& at) {
            const QList<CalendarAction> actions = m_actions ? m_actions(item) : QList<CalendarAction>();
            if (actions.isEmpty())
                return;
            QMenu menu(chip);
            for (const CalendarAction& action : actions) {
                connect(menu.addAction(action.title), &QAction::triggered, chip, [perform = action.perform] {
                    if (perform)
                        perform();
                });
            }
            // The requested point is in the chip's coordinates, while exec wants a screen
            // position. It returns once the menu has closed, so the menu can live on the stack.
            menu.exec(chip->mapToGlobal(at));
        });
        m_chips->layout()->addWidget(chip);
    }
}

} // namespace tarnwick
