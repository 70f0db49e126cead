#pragma once

#include "TarnwickCore/Localization.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class ThemedLabel;

// The in-place waiting view a screen shows while its data loads: the mascot, the spinner and a message
// (its own, or "Loading..."), on the background of whatever holds it.
class LoadingView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr LocalizedText standardMessage { "Design", "loading.message", "Loading..." };

    explicit LoadingView(
        std::optional<LocalizedText> customMessage = std::nullopt, QWidget* parent = nullptr);

    ThemedLabel* message() const { return m_message; }

private:
    ThemedLabel* m_message;
};

} // namespace tarnwick
