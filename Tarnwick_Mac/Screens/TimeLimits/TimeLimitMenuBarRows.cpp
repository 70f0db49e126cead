/*
 * Draws the time-limit lines of the menu bar as one clickable block, a clock icon beside a column
 * of labels, and sends a click on as openRequested. The view model's stateChanged drives render,
 * which hides the block when there are no lines and rebuilds the labels when the lines differ from
 * those last drawn. In the other direction, the block tells the view model whether the window
 * holding it is visible, and follows that window when it gets a new parent.
 */
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitMenuBarRows.h"

#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/TimeLimits/TimeLimitsIds.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tarnwick {

TimeLimitMenuBarRows::TimeLimitMenuBarRows(TimeLimitsViewModel& viewModel, QWidget* parent)
    : QAbstractButton(parent)
    , m_viewModel(viewModel)
{
    setObjectName(TimeLimitsIds::menuBarRows);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(ThemeSpacing::standard().sm));
    layout->addWidget(new ThemeIconView(ImageResources::Icons::clock, &ThemeIconSizes::xs,
                          TARNWICK_COLOUR(ds.brand.indigo), this),
        0, Qt::AlignTop);
    m_lines = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    layout->addWidget(m_lines, 1);
    layout->addSpacing(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Clicks on the icon or the text must reach the button, so the children ignore the mouse.
    // Labels made later in render are not covered by this loop and set the attribute themselves.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this, &TimeLimitMenuBarRows::openRequested);
    connect(&m_viewModel, &TimeLimitsViewModel::stateChanged, this, &TimeLimitMenuBarRows::render);
    render(m_viewModel.state());
    followWindow();
}

void TimeLimitMenuBarRows::render(const TimeLimitsViewModel::State& state)
{
    setVisible(!state.menuBarLines.isEmpty());
    if (m_built && state.menuBarLines == m_shown)
        return;
    m_built = true;
    m_shown = state.menuBarLines;
    for (QWidget* old : m_lines->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_lines->boxLayout()->removeWidget(old);
        delete old;
    }
    for (const TimeLimitsViewModel::MenuBarLine& line : state.menuBarLines) {
        auto* label = new ThemedLabel(line.text, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, m_lines);
        label->setObjectName(TimeLimitsIds::menuBarLine);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lines->addWidget(label);
    }
    updateGeometry();
}

bool TimeLimitMenuBarRows::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        followWindow();
    return QAbstractButton::event(event);
}

// Moves the event filter to the window that holds the block now and reports its visibility at
// once, since a window that is already open sends no new Show event.
void TimeLimitMenuBarRows::followWindow()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    m_window->installEventFilter(this);
    m_viewModel.setShown(this, m_window->isVisible());
}

bool TimeLimitMenuBarRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_viewModel.setShown(this, event->type() == QEvent::Show);
    return QAbstractButton::eventFilter(watched, event);
}

QStringList TimeLimitMenuBarRows::lineTexts() const
{
    QStringList texts;
    for (const TimeLimitsViewModel::MenuBarLine& line : m_shown)
        texts.append(line.text);
    return texts;
}

QSize TimeLimitMenuBarRows::sizeHint() const
{
    return layout()->sizeHint();
}

QSize TimeLimitMenuBarRows::minimumSizeHint() const
{
    // Zero width lets a parent squeeze the block narrower than its longest line; the height still
    // keeps room for every line.
    return { 0, layout()->minimumSize().height() };
}

// QAbstractButton leaves paintEvent pure virtual, so it must be defined; the child widgets do all
// the drawing.
void TimeLimitMenuBarRows::paintEvent(QPaintEvent*) { }

} // namespace tarnwick
