#pragma once

#include "TarnwickCore/Localization.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <variant>

class QWidget;

namespace tarnwick {

// A text put together in the current language: a format with values in it, a name that has a
// translation, a date in the language's words. The components that show it put it together again on
// every language change, as they resolve a `LocalizedText` again: a text made once, when the widget was
// built, would keep the old language's words.
struct ComposedText
{
    // The function must give a QString itself: a lambda that returns "a + b" gives a string builder that
    // refers to texts gone by the time it is read.
    template <typename F>
    requires std::is_same_v<std::invoke_result_t<F&>, QString> ComposedText(
        F f) // NOLINT(google-explicit-constructor): a text is given where any text may go
        : compose(std::move(f))
    { }

    std::function<QString()> compose;
};

// What a component shows: a localised text, a composed one, or a verbatim one (outside text such as a
// user's name, never looked up).
using DisplayText = std::variant<LocalizedText, QString, ComposedText>;

// The text in the current language.
QString resolvedText(const DisplayText& text);
// Whether the text changes with the language (a verbatim one never does).
bool followsLanguage(const DisplayText& text);

// Runs `apply` now and again each time `widget` learns of a language change: for the words no component
// shows, such as an accessible name or a tool tip.
void applyInEachLanguage(QWidget* widget, std::function<void()> apply);

} // namespace tarnwick
