#pragma once

#include "Platform/EventSounds/EventSounds.h"

#include <QString>
#include <optional>

struct ca_context;

namespace tarnwick::platform {

// The desktop's sound theme through libcanberra. The context is opened on the first sound; when it
// cannot be opened (no sound server or device) every later sound is silent.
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

    ca_context* m_context = nullptr;
    bool m_failed = false;
};

} // namespace tarnwick::platform
