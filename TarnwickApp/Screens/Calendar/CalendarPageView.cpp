/*
 * Builds the calendar page once in the constructor and afterwards only adjusts it. Clicks in the
 * header go to the view model, the model answers with stateChanged, and render then copies the new
 * state into the header and shows either the day or the week view. Separately from the state, the
 * header is fitted to the width: fitHeader measures, arrangeHeader moves the tools between one row
 * and two, and fitTools gives the second row its height. Showing, hiding and destroying the page
 * tell the model whether it is on screen.
 */
#include "TarnwickApp/Screens/Calendar/CalendarPageView.h"

#include "TarnwickApp/Calendar/CalendarPage.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Screens/Calendar/CalendarCalendarsMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarDayView.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/NoticeLineView.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/FocusRings.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Function statics are built on first use and then shared, so the entry put into the selector is
// the same one render later selects.
const SelectorEntry& dayModeEntry()
{
    static const SelectorEntry entry { 0, std::nullopt, { "Mac", "calendar.mode.day", "Day" } };
    return entry;
}

// The selection handler compares with this entry to recognise week mode; any other entry counts as
// day.
const SelectorEntry& weekModeEntry()
{
    static const SelectorEntry entry { 1, std::nullopt, { "Mac", "calendar.mode.week", "Week" } };
    return entry;
}

// Previous and next: a chevron on a round card-coloured plate with a hairline.
class CalendarStepButton final : public QAbstractButton
{
public:
    CalendarStepButton(const ImageResource& symbol, const QString& objectName, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(symbol)
    {
        setObjectName(objectName);
        // Strong focus takes both Tab and clicks, so having the focus alone does not mean the
        // keyboard is in use; paintEvent asks FocusRings as well.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const auto& ds = theme.colours.ds;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        // A one-pixel pen is centred on the path, so the half-pixel inset keeps the hairline
        // inside the widget: the path runs from 0.5 to 31.5 and the line covers 0 to 32.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(ds.surface.card);
        // The keyboard's ring only: a click leaves the plain edge.
        const bool ring = hasFocus() && FocusRings::shown();
        painter.setPen(QPen(ring ? ds.text.link : ds.border.default_, ring ? 2 : 1));
        painter.drawEllipse(circle);
        const double side = 12;
        const QImage image
            = ImageAssets::render(m_symbol, QSize(int(side), int(side)), ds.text.brand, devicePixelRatioF());
        // Centred by hand: in the 32-point button the 12-point symbol starts at (32 - 12) / 2 = 10
        // on both axes.
        painter.drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), image);
    }
    bool hitButton(const QPoint& point) const override
    {
        // Compares squared distances, which needs no square root. With the centre at 16, 16 the
        // limit is 256: a click at 16, 0 gives 256 and counts, while the corner at 0, 0 gives 512
        // and falls through, so only the drawn circle reacts.
        const QPointF centre = QRectF(rect()).center();
        const QPointF d = QPointF(point) - centre;
        return d.x() * d.x() + d.y() * d.y() <= (width() / 2.0) * (width() / 2.0);
    }
    void changeEvent(QEvent* event) override
    {
        // The colours are read from the theme and the opacity from the enabled state at paint
        // time, so either change needs a repaint to show.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            update();
        QAbstractButton::changeEvent(event);
    }

private:
    ImageResource m_symbol;
};

} // namespace

// The order matters: the header's widgets must all exist before arrangeHeader places them, and the
// connections come after the widgets they join. The model is kept twice, as a reference for normal
// use and as a QPointer for the destructor.
CalendarPageView::CalendarPageView(CalendarViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_modelAlive(&model)
{
    setObjectName(CalendarIds::page);

    m_header = new QWidget(this);
    auto* rows = new QVBoxLayout(m_header);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(qRound(ThemeSpacing::standard().sm));
    m_firstRow = new QHBoxLayout();
    m_secondRow = new QHBoxLayout();
    for (QBoxLayout* row : { m_firstRow, m_secondRow }) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(qRound(ThemeSpacing::standard().md));
        rows->addLayout(row);
    }

    // Two rows: the tools on the second go on as many lines as the width needs.
    m_tools = new QWidget(m_header);
    m_toolsWrap = new WrapLayout(ThemeSpacing::standard().md, m_tools);
    m_secondRow->addWidget(m_tools);

    m_navigation = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, m_header);
    m_previous
        = new CalendarStepButton(ImageResources::Symbols::chevronLeft, CalendarIds::previous, m_navigation);
    ButtonView::Options todayOptions;
    todayOptions.variant = ThemeButtonVariant::secondary;
    m_today
        = new ButtonView(LocalizedText { "Mac", "calendar.nav.today", "Today" }, todayOptions, m_navigation);
    m_today->setObjectName(CalendarIds::today);
    m_next = new CalendarStepButton(ImageResources::Symbols::chevronRight, CalendarIds::next, m_navigation);
    static_cast<RowView*>(m_navigation)->addWidget(m_previous);
    static_cast<RowView*>(m_navigation)->addWidget(m_today);
    static_cast<RowView*>(m_navigation)->addWidget(m_next);

    m_title = new ThemedLabel(QString(), FontStyleToken::bodyLargeStrong, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, m_header);
    m_title->setObjectName(CalendarIds::pageTitle);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    m_selector = new SelectorView({ dayModeEntry(), weekModeEntry() }, dayModeEntry(), m_header);
    m_selector->setObjectName(CalendarIds::modeSelector);
    // Sets a fixed width now, because oneRowWidth later reads the selector's actual width rather
    // than its size hint.
    sizeSelector();
    m_menu = new CalendarCalendarsMenu(model, m_header);
    ButtonView::Options primary;
    m_newSchedule = new ButtonView(ButtonLabels::newSchedule, primary, m_header);
    m_newSchedule->setObjectName(CalendarIds::newSchedule);
    m_newGroup = new ButtonView(ButtonLabels::newAppGroup, primary, m_header);
    // Shares its object name with the button above and runs the same model action. Render shows
    // exactly one of the two, so a lookup by name has to look at visibility as well.
    m_newGroup->setObjectName(CalendarIds::newSchedule);
    // Runs before the scroll area is made; arrangeHeader checks m_scroll for null because of this
    // call.
    arrangeHeader(true);

    m_accessLine
        = new NoticeLineView(CalendarIds::accessLine, CalendarIds::accessLine + QStringLiteral("Text"));
    m_accessLine->setAction(CalendarIds::retryEvents, ButtonLabels::tryAgain);
    m_dayView = new CalendarDayView(model);
    m_weekView = new CalendarWeekView(model);

    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->layout()->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    for (QWidget* wide : { m_header, static_cast<QWidget*>(m_accessLine), static_cast<QWidget*>(m_dayView),
             static_cast<QWidget*>(m_weekView) }) {
        // With a Maximum height policy each part grows no taller than its size hint, and the
        // stretch added after the loop takes the height left over.
        wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        column->addWidget(wide);
    }
    column->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    m_scroll->setWidget(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // The model is the receiver here and in the lambdas below, so these connections end when the
    // model goes, and also when the buttons go with the page. With the page as receiver, a click
    // after the model's end would reach a dead reference.
    connect(m_previous, &QAbstractButton::clicked, &model, &CalendarViewModel::showPrevious);
    connect(m_next, &QAbstractButton::clicked, &model, &CalendarViewModel::showNext);
    connect(m_today, &ButtonView::clicked, &model, [this] { m_model.setDayOffset(0); });
    connect(m_selector, &SelectorView::selectedEntryChanged, &model, [this](const SelectorEntry& entry) {
        m_model.setMode(entry == weekModeEntry() ? CalendarMode::week : CalendarMode::day);
    });
    connect(m_newSchedule, &ButtonView::clicked, &model, &CalendarViewModel::newScheduleOnShownDay);
    connect(m_newGroup, &ButtonView::clicked, &model, &CalendarViewModel::newScheduleOnShownDay);
    connect(m_weekView, &CalendarWeekView::openDayRequested, &model, &CalendarViewModel::openDay);
    connect(m_accessLine, &NoticeLineView::actionTriggered, &model, &CalendarViewModel::retryEvents);
    connect(&model, &CalendarViewModel::stateChanged, this, &CalendarPageView::render);
    // Access to the calendars can be changed in the system's settings while the application is in
    // the background, so it is checked again on return. A page that is not visible skips this.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            m_model.syncCalendarAccess();
    });
    // The signal reports later changes only, so the state the model already holds is drawn here
    // once.
    render(model.state());
}

// By the time the base class destructor hides the widget, this class's hideEvent can no longer be
// reached, so the model is told here. The QPointer is null if the model went first, and then
// nothing is called.
CalendarPageView::~CalendarPageView()
{
    // A page closed while shown leaves nothing ticking for it.
    if (m_modelAlive && isVisible())
        m_modelAlive->setShown(false);
}

CalendarMode CalendarPageView::mode() const
{
    return m_model.state().mode;
}

// The time the model last moved to, not a fresh reading of the clock, so it agrees with what the
// page shows.
const QDateTime& CalendarPageView::now() const
{
    return m_model.state().now;
}

// Runs on each state change and sets every value anew without comparing, so it must not depend on
// what was shown before. It does not touch the contents of the day and week views.
void CalendarPageView::render(const CalendarViewModel::State& state)
{
    const bool week = state.mode == CalendarMode::week;
    const qint64 offset = state.dayOffset;

    m_previous->setEnabled(CalendarPage::canGoBack(offset));
    m_next->setEnabled(CalendarPage::canGoForward(offset));
    // At offset 0 today is already shown, so the button has nowhere to go. Offsets on either side,
    // such as -1 or 3, enable it.
    m_today->setEnabled(offset != 0);
    const QString previous = week ? localized("Mac", "calendar.nav.previousWeek", "Previous week")
                                  : localized("Mac", "calendar.nav.previousDay", "Previous day");
    const QString next = week ? localized("Mac", "calendar.nav.nextWeek", "Next week")
                              : localized("Mac", "calendar.nav.nextDay", "Next day");
    // The step buttons paint a chevron and have no text, so the tooltip and the accessible name
    // are all that says whether a step is a day or a week.
    m_previous->setToolTip(plainToolTip(previous));
    m_previous->setAccessibleName(previous);
    m_next->setToolTip(plainToolTip(next));
    m_next->setAccessibleName(next);

    const UserCalendar calendar = m_model.calendar();
    // The week's title is made from the start of each shown day, while the day's title needs only
    // its own start and its offset from today.
    QList<QDateTime> weekDays;
    for (const CalendarDay& day : state.week)
        weekDays.append(day.start);
    m_title->setSource(week ? CalendarPage::weekTitle(weekDays, state.now, calendar)
                            : CalendarPage::dayTitle(state.day.start, offset, calendar));
    m_title->setAccessibleName(m_title->fullText());
    // Set from the state, so a mode changed by something other than the selector shows in it too.
    m_selector->setSelectedEntry(week ? weekModeEntry() : dayModeEntry());

    m_newSchedule->setVisible(state.hasGroups);
    m_newGroup->setVisible(!state.hasGroups);

    m_accessLine->setText(CalendarPage::accessLine(state.eventsRow, state.calendars));
    m_accessLine->setActionShown(CalendarPage::offersRetry(state.eventsRow, state.calendars));

    m_dayView->setVisible(!week);
    m_weekView->setVisible(week);
}

// The width the header needs in one row. The 8 is the extra gap arrangeHeader puts before the
// selector, and five spacings are allowed for. With widths of 150, 200, 180, 120 and 140 and a
// spacing of 12 that is 790 + 8 + 60 = 858. One create button is counted, since render never shows
// both.
int CalendarPageView::oneRowWidth() const
{
    const int spacing = qRound(ThemeSpacing::standard().md);
    const QWidget* button = m_newSchedule->isVisible() ? m_newSchedule : m_newGroup;
    return m_navigation->sizeHint().width() + m_title->sizeHint().width() + 8 + m_selector->width()
        + m_menu->sizeHint().width() + button->sizeHint().width() + 5 * spacing;
}

// Empties both layouts and fills them again. Deleting a layout item does not delete its widget, so
// the tools survive and addWidget gives them their new place, moving them between m_header and
// m_tools as parent where needed.
void CalendarPageView::arrangeHeader(bool oneRow)
{
    // Stored first, because fitTools below reads it to choose the height.
    m_oneRow = oneRow;
    for (QLayout* row : { static_cast<QLayout*>(m_firstRow), static_cast<QLayout*>(m_toolsWrap) }) {
        while (QLayoutItem* item = row->takeAt(0))
            delete item;
    }
    m_firstRow->addWidget(m_navigation);
    // The title has the only stretch in the row, so it takes the spare width and pushes what
    // follows to the far end.
    m_firstRow->addWidget(m_title, 1);
    if (oneRow) {
        m_firstRow->addSpacing(8);
        for (QWidget* tool : { static_cast<QWidget*>(m_selector), static_cast<QWidget*>(m_menu),
                 static_cast<QWidget*>(m_newSchedule), static_cast<QWidget*>(m_newGroup) })
            m_firstRow->addWidget(tool);
    } else {
        for (QWidget* tool : { static_cast<QWidget*>(m_selector), static_cast<QWidget*>(m_menu),
                 static_cast<QWidget*>(m_newSchedule), static_cast<QWidget*>(m_newGroup) })
            m_toolsWrap->addWidget(tool);
    }
    // In one row this widget holds no tools, so it is hidden.
    m_tools->setVisible(!oneRow);
    fitTools();
    // Laid out at once, so the content below moves up or down with the header in this same pass.
    m_header->layout()->activate();
    m_header->updateGeometry();
    if (QWidget* content = m_scroll ? m_scroll->widget() : nullptr)
        content->layout()->activate();
}

// Every option gets the width of the widest one plus 24. With two options, a widest name of 50
// gives 148 and the minimum of 180 holds; a widest name of 80 gives 208. Call it again when the
// names change, and before measuring the header.
void CalendarPageView::sizeSelector()
{
    // 180 points, or more where a language's names of the modes need it.
    m_selector->setFixedSize(
        std::max(180, (m_selector->track()->widestOption() + 24) * m_selector->track()->count()), 36);
}

void CalendarPageView::fitHeader()
{
    // Either width is enough for one row. If 858 is needed, a header of 840 on a page of 860 still
    // fits, as 860 - 2 = 858.
    const bool fits = oneRowWidth() <= m_header->width() || oneRowWidth() <= width() - 2;
    // Rearranged only when the answer flips, as that takes out and replaces every item. The tools
    // are fitted in any case, because a new width can change how they wrap while the header stays
    // in two rows.
    if (fits != m_oneRow)
        arrangeHeader(fits);
    fitTools();
}

void CalendarPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeader();
}

void CalendarPageView::fitTools()
{
    // The header's rows take the height they ask for at the page's width, so the tools that go onto
    // another line push the content down rather than being cut.
    const int height = m_oneRow ? 0 : m_toolsWrap->heightForWidth(std::max(1, width()));
    // A fixed height sets the minimum and the maximum together, so the minimum tells whether this
    // height is already in force. Skipping an equal one avoids a needless new layout during a
    // resize.
    if (m_tools->minimumHeight() != height)
        m_tools->setFixedHeight(height);
}

void CalendarPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.setShown(true);
}

void CalendarPageView::hideEvent(QHideEvent* event)
{
    m_model.setShown(false);
    QWidget::hideEvent(event);
}

void CalendarPageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The title, tooltips, accessible names and access line are put together in render from
        // localized text, so they have to be made again in the new language.
        render(m_model.state());
        // The tools' words change width with the language: once every label has its new words, the
        // header may need another line, or one fewer.
        QTimer::singleShot(0, this, [this] {
            // The selector comes first, since fitHeader measures the header with the selector's
            // current width.
            sizeSelector();
            fitHeader();
        });
    }
    QWidget::changeEvent(event);
}

} // namespace tarnwick
