/*
 * Plays nothing and appends one line per call to a single list, in call order, so a test can
 * compare a whole sequence of sounds with the strings it expects. Arguments follow the method's
 * name, separated by spaces.
 */
#pragma once

#include "TarnwickApp/Garden/BerryTone.h"

#include <QString>
#include <QStringList>

namespace tarnwick::fakes {

// Records the sounds asked for, as "pickNote 3", "landNotes 1 5", "runChord"…
class RecordingTonePlayer final : public BerryTonePlaying
{
public:
    void pickNote(int step) override { sounds.append(QStringLiteral("pickNote %1").arg(step)); }
    void landNotes(int count, int step) override
    {
        // The count comes before the step, so landNotes(2, 5) is recorded as "landNotes 2 5".
        sounds.append(QStringLiteral("landNotes %1 %2").arg(count).arg(step));
    }
    void runChord() override { sounds.append(QStringLiteral("runChord")); }
    void visitorFanfare() override { sounds.append(QStringLiteral("visitorFanfare")); }
    void robinChirp() override { sounds.append(QStringLiteral("robinChirp")); }
    void hedgehogSnuffle() override { sounds.append(QStringLiteral("hedgehogSnuffle")); }
    void beeBuzz() override { sounds.append(QStringLiteral("beeBuzz")); }
    void ladybirdTick() override { sounds.append(QStringLiteral("ladybirdTick")); }
    void foxCall() override { sounds.append(QStringLiteral("foxCall")); }
    void play(const QList<BerryTone>& tones) override
    {
        // Only the number of tones is kept: two different melodies of three tones both read "play
        // 3".
        sounds.append(QStringLiteral("play %1").arg(tones.size()));
    }

    QStringList sounds;
};

} // namespace tarnwick::fakes
