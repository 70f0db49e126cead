#pragma once

#include <QHashFunctions>
#include <QList>
#include <optional>

namespace tarnwick {

// One synthesised tone of a garden sound.
struct BerryTone
{
    enum class Wave
    {
        sine,
        triangle,
        saw,
    };

    double freq = 440; // start frequency, Hz
    double duration = 0.1; // seconds
    Wave wave = Wave::sine;
    double gain = 0.05; // peak amplitude
    double delay = 0; // seconds from the start of the sound
    std::optional<double> glideTo; // end frequency of an exponential glide over the whole tone
    double attack = 0.012;

    bool operator==(const BerryTone&) const = default;
};

inline size_t qHash(const BerryTone& tone, size_t seed = 0)
{
    return qHashMulti(seed, tone.freq, tone.duration, int(tone.wave), tone.gain, tone.delay,
        tone.glideTo.value_or(-1.0), tone.glideTo.has_value(), tone.attack);
}

// The sounds the garden asks for; the caller checks the user's sound preference first.
class BerryTonePlaying
{
public:
    virtual ~BerryTonePlaying() = default;

    virtual void pickNote(int step) = 0;
    virtual void landNotes(int count, int step) = 0;
    virtual void runChord() = 0;
    virtual void visitorFanfare() = 0;
    virtual void robinChirp() = 0;
    virtual void hedgehogSnuffle() = 0;
    virtual void beeBuzz() = 0;
    virtual void ladybirdTick() = 0;
    virtual void foxCall() = 0;
    virtual void play(const QList<BerryTone>& tones) = 0;
};

} // namespace tarnwick
