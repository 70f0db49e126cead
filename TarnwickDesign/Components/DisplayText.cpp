/*
 * Resolves a `DisplayText` by the type it holds, and runs callbacks again when a widget's language
 * changes. The callback lives in an event filter that is the widget's child, so both go together.
 */
#include "TarnwickDesign/Components/DisplayText.h"

#include <QEvent>
#include <QWidget>

namespace tarnwick {
namespace {

class LanguageFollower final : public QObject
{
public:
    LanguageFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == parent())
            m_apply();
        // Lets the event through, so the widget still handles the change itself, after the
        // callback.
        return false;
    }

private:
    std::function<void()> m_apply;
};

} // namespace

QString resolvedText(const DisplayText& text)
{
    if (const auto* localizedText = std::get_if<LocalizedText>(&text))
        return localizedText->resolve();
    if (const auto* composed = std::get_if<ComposedText>(&text))
        return composed->compose ? composed->compose() : QString();
    return std::get<QString>(text);
}

bool followsLanguage(const DisplayText& text)
{
    return !std::holds_alternative<QString>(text);
}

void applyInEachLanguage(QWidget* widget, std::function<void()> apply)
{
    // Runs before the move below, which may leave `apply` empty.
    apply();
    new LanguageFollower(widget, std::move(apply));
}

} // namespace tarnwick
