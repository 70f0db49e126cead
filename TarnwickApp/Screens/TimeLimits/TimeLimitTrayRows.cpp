/*
 * Shows the model's tray lines as one clickable block and tells the model whether the window
 * around it is visible. State arrives through stateChanged and goes to render(), which rebuilds
 * the labels only when the lines differ. In the other direction, an event filter on the window
 * reports showing and hiding. The filter moves along when the block gets a new parent.
 */
#include "TarnwickApp/Screens/TimeLimits/TimeLimitTrayRows.h"

#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tarnwick {

TimeLimitTrayRows::TimeLimitTrayRows(TimeLimitsViewModel& viewModel, QWidget* parent)
    : QAbstractButton(parent)
    , m_viewModel(viewModel)
{
    setObjectName(TimeLimitsIds::trayRows);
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
    // The whole block is one click target, so its children let the mouse through. The line labels
    // do not exist yet and get the same attribute in render().
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this, &TimeLimitTrayRows::openRequested);
    connect(&m_viewModel, &TimeLimitsViewModel::stateChanged, this, &TimeLimitTrayRows::render);
    // The signal only brings later changes, so the present state is drawn once by hand.
    render(m_viewModel.state());
    followWindow();
}

void TimeLimitTrayRows::render(const TimeLimitsViewModel::State& state)
{
    // Visibility is set before the early return, so it is brought in line on every call.
    setVisible(!state.trayLines.isEmpty());
    // The flag lets the first call through even when its list is empty and so equals the initial
    // one.
    if (m_built && state.trayLines == m_shown)
        return;
    m_built = true;
    m_shown = state.trayLines;
    // Only direct children are listed. Deleting a label deletes what is inside it, and a recursive
    // list would then hold dangling pointers.
    for (QWidget* old : m_lines->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_lines->boxLayout()->removeWidget(old);
        delete old;
    }
    for (const TimeLimitsViewModel::TrayLine& line : state.trayLines) {
        auto* label = new ThemedLabel(line.text, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, m_lines);
        label->setObjectName(TimeLimitsIds::trayLine);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lines->addWidget(label);
    }
    updateGeometry();
}

bool TimeLimitTrayRows::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        followWindow();
    return QAbstractButton::event(event);
}

// Moves the filter from the old window to the present one. The current visibility is reported at
// once, since the window may have been shown before the filter was installed.
void TimeLimitTrayRows::followWindow()
{
    // The pointer is a QPointer, so it is null if the old window has been destroyed.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    m_window->installEventFilter(this);
    m_viewModel.setShown(this, m_window->isVisible());
}

bool TimeLimitTrayRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_viewModel.setShown(this, event->type() == QEvent::Show);
    return QAbstractButton::eventFilter(watched, event);
}

QStringList TimeLimitTrayRows::lineTexts() const
{
    QStringList texts;
    for (const TimeLimitsViewModel::TrayLine& line : m_shown)
        texts.append(line.text);
    return texts;
}

QSize TimeLimitTrayRows::sizeHint() const
{
    return layout()->sizeHint();
}

// A minimum width of 0 lets a narrow window squeeze the block instead of being widened by a long
// line.
QSize TimeLimitTrayRows::minimumSizeHint() const
{
    return { 0, layout()->minimumSize().height() };
}

// QAbstractButton leaves paintEvent() pure virtual, so it needs a body even though the icon and
// labels draw everything.
void TimeLimitTrayRows::paintEvent(QPaintEvent*) { }

} // namespace tarnwick
