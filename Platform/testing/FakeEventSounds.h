#pragma once

#include "Platform/EventSounds/EventSounds.h"

#include <QStringList>

namespace tarnwick::fakes {

// Records the names of the sounds played, in order.
class FakeEventSounds final : public platform::EventSounds
{
public:
    void play(const QString& name) override { played.append(name); }

    QStringList played;
};

} // namespace tarnwick::fakes
