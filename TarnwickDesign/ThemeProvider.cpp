/*
 * Keeps one colour scheme as the current one and hands the matching theme to the windows. The
 * desktop's signal, a palette change of the application and a new forced scheme all lead to
 * reevaluate(), which works out the scheme and goes on only if it differs from the stored one.
 * Windows shown later get the theme through the event filter.
 */
#include "TarnwickDesign/ThemeProvider.h"

#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/DesktopColourScheme.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace tarnwick {

namespace {

// The open windows as they look now, for the cross-fade to the other scheme. Popups and see-through
// panels change at once.
QList<std::pair<QPointer<QWidget>, QPixmap>> themeFadeSnapshots()
{
    // A QPointer turns null when its window is destroyed, which reevaluate() checks before it
    // fades.
    QList<std::pair<QPointer<QWidget>, QPixmap>> pictures;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return pictures;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || window->testAttribute(Qt::WA_TranslucentBackground)
            || window->isMinimized())
            continue;
        if (QPixmap picture = SnapshotTransition::snapshot(window); !picture.isNull())
            pictures.append({ window, std::move(picture) });
    }
    return pictures;
}

} // namespace

// The desktop and both themes are held by reference, so they have to outlive this object.
ThemeProvider::ThemeProvider(
    DesktopColourScheme& desktop, const Theme& lightTheme, const Theme& darkTheme, QObject* parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_light(lightTheme)
    , m_dark(darkTheme)
{
    connect(&m_desktop, &DesktopColourScheme::colourSchemeChanged, this, &ThemeProvider::reevaluate);
    // The desktop's palette changes (the fallback) and windows opened later reach us here.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    m_scheme = m_desktop.colourScheme().value_or(colourSchemeOfPalette(QGuiApplication::palette()));
    ThemeEnvironment::setCurrent(theme(), m_scheme);
}

ThemeProvider::~ThemeProvider()
{
    // The application object may already be gone when this runs.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

const Theme& ThemeProvider::theme() const
{
    return m_scheme == ColourScheme::dark ? m_dark : m_light;
}

void ThemeProvider::setForcedColourScheme(std::optional<ColourScheme> scheme)
{
    m_forced = scheme;
    reevaluate();
}

void ThemeProvider::reevaluate()
{
    const ColourScheme scheme = m_forced
        ? *m_forced
        : m_desktop.colourScheme().value_or(colourSchemeOfPalette(QGuiApplication::palette()));
    if (scheme == m_scheme)
        return;
    // Stored before anything is applied: theme() reads it, and a nested call of reevaluate() then
    // finds no change and returns.
    m_scheme = scheme;
    // Light and dark cross-fade rather than jump.
    const auto before = themeFadeSnapshots();
    // The pictures have to be taken before this step, while the windows still show the old theme.
    ThemeEnvironment::setCurrent(theme(), m_scheme);
    for (const auto& [window, picture] : before) {
        if (window)
            SnapshotTransition::crossFade(window, picture);
    }
    Q_EMIT colourSchemeChanged(m_scheme);
}

bool ThemeProvider::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and therefore sees other objects' events too; only the
    // application's own palette change counts.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) {
        reevaluate();
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            ThemeEnvironment::applyTo(widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarnwick
