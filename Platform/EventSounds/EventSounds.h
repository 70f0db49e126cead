#pragma once

#include <QString>

namespace tarnwick::platform {

// Short event sounds of the desktop's sound theme ("Tink" on a knock, "Bottle" when a session locks,
// "Glass" when it unlocks). Playing never fails: without a sound theme or an output device nothing is
// heard. Main thread.
class EventSounds
{
public:
    virtual ~EventSounds() = default;
    // Plays the named sound once, over whatever is playing.
    virtual void play(const QString& name) = 0;
};

} // namespace tarnwick::platform
