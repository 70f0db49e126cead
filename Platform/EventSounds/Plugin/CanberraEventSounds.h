#pragma once

#include "Platform/EventSounds/EventSounds.h"

#include <QDeadlineTimer>
#include <QString>
#include <optional>

struct ca_context;

namespace tarnwick::platform {

// The desktop's sound theme through libcanberra. The context is opened on the first sound; when it
// cannot be made every later sound is silent; a sound that fails to play silences the next minute.
class CanberraEventSounds final : public EventSounds
{
public:
    CanberraEventSounds();
    ~CanberraEventSounds() override;
    CanberraEventSounds(const CanberraEventSounds&) = delete;
    CanberraEventSounds& operator=(const CanberraEventSounds&) = delete;

    void play(const QString& name) override;

    // The sound theme's event id that stands for a sound name; nothing for a name it does not know.
    static std::optional<QString> eventId(const QString& name);

private:
    bool open();

    static constexpr int restAfterFailureMs = 60'000;

    ca_context* m_context = nullptr;
    bool m_failed = false;
    QDeadlineTimer m_resting { QDeadlineTimer::Forever };
};

} // namespace tarnwick::platform
