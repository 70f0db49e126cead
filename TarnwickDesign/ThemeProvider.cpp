#include "TarnwickDesign/ThemeProvider.h"

#include "TarnwickDesign/DesktopColourScheme.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace tarnwick {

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
    m_scheme = scheme;
    ThemeEnvironment::setCurrent(theme(), m_scheme);
    Q_EMIT colourSchemeChanged(m_scheme);
}

bool ThemeProvider::eventFilter(QObject* watched, QEvent* event)
{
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
