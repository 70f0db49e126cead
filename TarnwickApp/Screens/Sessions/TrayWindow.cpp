/*
 * Draws the small tray window and turns its clicks into requests to the main window and calls on
 * the sessions view model. The constructor lays out a fixed frame: a session block, a slot for
 * time-limit rows, a divider and the links. `render` fills the session block from the state and
 * runs on each `stateChanged`; it rebuilds the block when the session id changes and otherwise
 * only moves the timer. Showing and hiding the window tells the view model whether the running
 * time is on display.
 */
#include "TarnwickApp/Screens/Sessions/TrayWindow.h"

#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickCore/SessionTimerCountDirection.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

using Kind = SessionsViewModel::SessionKind;

// A text button in the link colour, without chrome.
class LinkButton final : public QAbstractButton
{
public:
    LinkButton(const LocalizedText& text, QWidget* parent)
        : QAbstractButton(parent)
        , m_text(text)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setText(m_text.resolve());
    }

    // The text on one line plus 4 pixels each way, which leaves 2 on every side as the text is
    // drawn centred: a text of 50 by 16 gives 54 by 20. The Fixed size policy makes this the
    // actual size.
    QSize sizeHint() const override { return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(4, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        QFont font = this->font();
        // The underline is the only sign of hover and of keyboard focus, as no frame or focus ring
        // is drawn.
        font.setUnderline(underMouse() || hasFocus());
        painter.setFont(font);
        painter.setPen(theme.colour(TARNWICK_COLOUR(ds.text.link)));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    void changeEvent(QEvent* event) override
    {
        // The button itself holds a plain string, so the localized source is kept and resolved
        // again for the new language.
        if (event->type() == QEvent::LanguageChange)
            setText(m_text.resolve());
        QAbstractButton::changeEvent(event);
    }
    void enterEvent(QEnterEvent* event) override
    {
        // The underline depends on `underMouse`, so entering and leaving must each ask for a
        // repaint.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    LocalizedText m_text;
};

// Empties a layout along with its widgets. `takeAt` gives the item to the caller and an item does
// not own its widget, so both are deleted; for a spacer `widget()` is null and that delete does
// nothing.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

TrayWindow::TrayWindow(SessionsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SessionsIds::trayWindow);
    setFixedWidth(windowWidth);
    auto* outer = new QVBoxLayout(this);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, this);
    outer->addWidget(column);

    // A container that stays for the life of the window, so `render` can swap what is inside
    // without disturbing the order of the column.
    m_sessionBlock = new QWidget(column);
    auto* blockLayout = new QVBoxLayout(m_sessionBlock);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_sessionBlock);

    m_timeLimitSlot = new QWidget(column);
    m_timeLimitSlot->setObjectName(SessionsIds::trayTimeLimits);
    auto* slotLayout = new QVBoxLayout(m_timeLimitSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // Hidden while empty, so the column leaves no gap for it. `setTimeLimitRows` shows it again.
    m_timeLimitSlot->hide();
    column->addWidget(m_timeLimitSlot);

    column->addWidget(new DividerView(DividerVariant::regular, column));

    // The links take as many lines as the language needs at the window's fixed width.
    auto* links = new QWidget(column);
    links->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* linksLayout = new WrapLayout(ThemeSpacing::standard().md, links);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    auto* open = new LinkButton(SessionTexts::trayOpen, links);
    open->setObjectName(SessionsIds::trayOpen);
    connect(open, &QAbstractButton::clicked, this, [this] {
        Q_EMIT mainWindowRequested();
        m_viewModel.showSessionsPage();
    });
    auto* settings = new LinkButton(SessionTexts::traySettings, links);
    settings->setObjectName(SessionsIds::traySettings);
    connect(settings, &QAbstractButton::clicked, this, &TrayWindow::settingsRequested);
    // As in the main window's menu.
    auto* settingsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
    // The shortcut has the default window context, so it fires only while this window is the
    // active one.
    connect(settingsKey, &QShortcut::activated, this, &TrayWindow::settingsRequested);
    auto* quit = new LinkButton(SessionTexts::trayQuit, links);
    quit->setObjectName(SessionsIds::trayQuit);
    connect(quit, &QAbstractButton::clicked, this, &TrayWindow::quitRequested);
    linksLayout->addWidget(open);
    linksLayout->addWidget(settings);
    linksLayout->addWidget(quit);
    column->addWidget(links);

    connect(&m_viewModel, &SessionsViewModel::stateChanged, this, &TrayWindow::render);
    applyTheme();
    // `stateChanged` reports later changes only, so the state at hand is drawn once here.
    render(m_viewModel.state());
}

// Renders the image at each size instead of scaling one pixmap, so the tray can pick a sharp one.
// The colour comes from the light theme and does not follow the window's theme.
QIcon TrayWindow::trayIcon(bool sessionRunning)
{
    const ImageResource image
        = sessionRunning ? ImageResources::Icons::lockClosed : ImageResources::Icons::lockOpen;
    QIcon icon;
    for (int side : { 16, 22, 32, 64 })
        icon.addPixmap(QPixmap::fromImage(ImageAssets::render(
            image, QSize(side, side), Theme::light().colour(TARNWICK_COLOUR(ds.text.primary)))));
    return icon;
}

// Replaces whatever the slot held. The old rows are deleted first, so `rows` must not be the
// widget already in the slot; null leaves the slot empty and hidden.
void TrayWindow::setTimeLimitRows(QWidget* rows)
{
    clear(m_timeLimitSlot->layout());
    if (rows)
        m_timeLimitSlot->layout()->addWidget(rows);
    m_timeLimitSlot->setVisible(rows != nullptr);
}

void TrayWindow::openTimeLimits()
{
    Q_EMIT mainWindowRequested();
    m_viewModel.showTimeLimitsPage();
}

// Works in two ways. For the session already shown it updates the timer and returns; for another
// id, or none, it rebuilds the block. The block is keyed by id alone, so the name, kicker and
// button stay as they were built while the id is the same.
void TrayWindow::render(const SessionsViewModel::State& state)
{
    const std::optional<LockSession>& session = state.activeSession;
    const std::optional<QUuid> id = session ? std::optional(session->id) : std::nullopt;
    // With no session both ids are empty and therefore equal, so without `m_rendered` the very
    // first call would return here and leave the block blank.
    if (m_rendered && id == m_shownSessionId) {
        // The timer exists only in a block built for a session, and the ids match, so `session`
        // holds a value inside this branch.
        if (m_timer) {
            // With a goal the timer counts down towards it; without one there is nothing to count
            // down from, so it counts up from the start.
            const auto direction
                = session->goalMinutes ? SessionTimerCountDirection::down : SessionTimerCountDirection::up;
            const SessionTimerFormat format { session->startTime, session->goalMinutes, direction };
            m_timer->showTime(format.displayText(state.runningNow), format.progress(state.runningNow));
        }
        return;
    }
    m_rendered = true;
    m_shownSessionId = id;
    QLayout* layout = m_sessionBlock->layout();
    clear(layout);
    // The pill was deleted with the old block. The branch for no session returns without making a
    // new one, and a pointer left over would be used by the next update.
    m_timer = nullptr;
    auto* block = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, m_sessionBlock);
    layout->addWidget(block);
    const Kind kind = SessionsViewModel::kindOf(session);
    if (kind == Kind::none) {
        auto* text = new ThemedLabel(SessionTexts::trayNoSession, FontStyleToken::bodyStrong,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, block);
        text->setObjectName(SessionsIds::trayNoSession);
        block->addWidget(text);
        auto* start = new ButtonView(ButtonLabels::startSession,
            { ThemeButtonVariant::primary, ThemeButtonSize::m, ThemeButtonRole::regular, true }, block);
        start->setObjectName(SessionsIds::trayStartButton);
        connect(start, &QAbstractButton::clicked, this, [this] {
            Q_EMIT mainWindowRequested();
            m_viewModel.presentStartSession();
        });
        block->addWidget(start);
        return;
    }

    auto* names = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, block);
    auto* kicker = new ThemedLabel(kind == Kind::strict ? SessionTexts::kickerStrict : SessionTexts::kicker,
        FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, names);
    kicker->setObjectName(SessionsIds::trayKicker);
    // The session is copied into the function, because `session` refers into the caller's state
    // and the text may be composed again after that has changed.
    auto* group
        = new ThemedLabel(ComposedText { [session = *session] { return SessionTexts::groupName(session); } },
            FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, names);
    group->setObjectName(SessionsIds::trayGroupName);
    names->addWidget(kicker);
    names->addWidget(group);
    block->addWidget(names);

    auto* pill = new SessionTimerPillView(kind == Kind::openEnded, block);
    m_timer = pill;
    pill->setObjectName(SessionsIds::trayTimer);
    block->addWidget(pill);

    // The kind changes only the wording and the weight of the button. The click is the same for
    // all three: it asks for the main window and calls `endActiveSession`.
    const LocalizedText& label = kind == Kind::openEnded ? ButtonLabels::unlock
        : kind == Kind::strict                           ? ButtonLabels::emergencyExit
                                                         : ButtonLabels::endEarly;
    const ThemeButtonVariant variant
        = kind == Kind::openEnded ? ThemeButtonVariant::primary : ThemeButtonVariant::secondary;
    auto* end = new ButtonView(label, { variant, ThemeButtonSize::m, ThemeButtonRole::regular, true }, block);
    end->setObjectName(SessionsIds::trayEndButton);
    connect(end, &QAbstractButton::clicked, this, [this] {
        Q_EMIT mainWindowRequested();
        m_viewModel.endActiveSession();
    });
    block->addWidget(end);
    // The new pill has no time yet. The id is now recorded and `m_timer` is set, so this second
    // call takes the update branch above and goes no deeper.
    render(state);
}

void TrayWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after being minimized.
    // Only shows made by the program are reported.
    if (!event->spontaneous())
        m_viewModel.reportTrayShown();
    // Set for both sorts of show, because `hideEvent` clears it for both; otherwise a restored
    // window would keep a timer that was switched off.
    m_viewModel.setRunningTimeShown(true);
}

void TrayWindow::hideEvent(QHideEvent* event)
{
    m_viewModel.setRunningTimeShown(false);
    QWidget::hideEvent(event);
}

// A plain `QWidget` background would follow the palette, so the card colour is painted by hand
// over the whole window.
void TrayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.surface.card)));
}

void TrayWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void TrayWindow::applyTheme()
{
    const int pad = qRound(ThemeEnvironment::themeFor(this).padding.lg);
    layout()->setContentsMargins(pad, pad, pad, pad);
    // The background is painted from the theme, so a new theme needs a repaint even when the
    // margins stay the same.
    update();
}

} // namespace tarnwick
