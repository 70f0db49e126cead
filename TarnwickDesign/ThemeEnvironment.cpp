#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <atomic>

namespace tarnwick::ThemeEnvironment {
namespace {

const char* const kForcedScheme = "tarnwickForcedColourScheme";

std::atomic<const Theme*> g_current { nullptr };
std::atomic<ColourScheme> g_scheme { ColourScheme::light };

const Theme& themeOf(ColourScheme scheme)
{
    return scheme == ColourScheme::dark ? Theme::dark() : Theme::light();
}

std::optional<ColourScheme> pinnedScheme(const QWidget* widget)
{
    // Asked for every colour and size a widget reads, up a deep tree: a widget without dynamic
    // properties (nearly all) is passed over without looking its class's properties up by name.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->dynamicPropertyNames().contains(kForcedScheme))
            continue;
        const QVariant pinned = w->property(kForcedScheme);
        if (pinned.isValid())
            return ColourScheme(pinned.toInt());
    }
    return std::nullopt;
}

} // namespace

const Theme& current()
{
    const Theme* theme = g_current.load();
    return theme ? *theme : Theme::light();
}

const Theme& themeFor(const QWidget* widget)
{
    if (const auto pinned = pinnedScheme(widget))
        return themeOf(*pinned);
    return current();
}

ColourScheme schemeFor(const QWidget* widget)
{
    return pinnedScheme(widget).value_or(g_scheme.load());
}

void forceColourScheme(QWidget* widget, ColourScheme scheme)
{
    widget->setProperty(kForcedScheme, int(scheme));
    widget->setPalette(paletteFor(themeOf(scheme)));
    widget->update();
}

void setCurrent(const Theme& theme, ColourScheme scheme)
{
    g_current.store(&theme);
    g_scheme.store(scheme);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Not the application's palette: the provider reads the desktop's from there. Windows Qt opens on its
    // own (a combo box's list, menus) get the palette when shown (the provider's applyTo); tooltips keep
    // one of their own.
    QToolTip::setPalette(paletteFor(theme));
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        applyTo(window);
    const auto widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets)
        widget->update();
}

void applyTo(QWidget* window)
{
    if (pinnedScheme(window))
        return;
    window->setPalette(paletteFor(current()));
}

QPalette paletteFor(const Theme& theme)
{
    const auto& ds = theme.colours.ds;
    QPalette palette;
    palette.setColor(QPalette::Window, ds.bg.canvas);
    palette.setColor(QPalette::WindowText, ds.text.primary);
    palette.setColor(QPalette::Base, ds.surface.card);
    palette.setColor(QPalette::AlternateBase, ds.surface.raised);
    palette.setColor(QPalette::Text, ds.text.primary);
    palette.setColor(QPalette::PlaceholderText, ds.text.tertiary);
    palette.setColor(QPalette::Button, ds.surface.raised);
    palette.setColor(QPalette::ButtonText, ds.text.primary);
    palette.setColor(QPalette::BrightText, ds.text.onBrand);
    palette.setColor(QPalette::Highlight, ds.brand.indigo);
    palette.setColor(QPalette::HighlightedText, ds.text.onBrand);
    palette.setColor(QPalette::Link, ds.text.link);
    palette.setColor(QPalette::LinkVisited, ds.text.link);
    palette.setColor(QPalette::ToolTipBase, ds.surface.card);
    palette.setColor(QPalette::ToolTipText, ds.text.primary);
    palette.setColor(QPalette::Light, ds.surface.raised);
    palette.setColor(QPalette::Mid, ds.border.input);
    palette.setColor(QPalette::Dark, ds.border.input);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ds.text.disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, ds.text.disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ds.text.disabled);
    return palette;
}

} // namespace tarnwick::ThemeEnvironment
