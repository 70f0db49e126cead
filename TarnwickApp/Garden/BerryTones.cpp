/*
 * Builds the tone lists of the garden's sounds, renders them to samples and plays them. Each sound
 * method goes through play(), which takes a voice, finds or renders the buffer, hands it to the
 * output and restarts the idle countdown. takeVoice() opens the output on demand, and stopEngine()
 * is the one way down, shared by the countdown, a device change, a reopening and the destructor.
 * Rendered buffers outlive a stop, so reopening the output does not render them again.
 */
#include "TarnwickApp/Garden/BerryTones.h"

#include "Platform/Audio/ToneOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

BerryTone tone(double freq, double duration, BerryTone::Wave wave, double gain, double delay,
    std::optional<double> glideTo = std::nullopt)
{
    return BerryTone { freq, duration, wave, gain, delay, glideTo, 0.012 };
}

} // namespace

const std::array<double, 15>& BerryTones::scale()
{
    static const std::array<double, 15> notes { 523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66,
        1318.51, 1567.98, 1760.0, 2093.0, 2349.32, 2637.02, 3135.96, 3520.0 };
    return notes;
}

BerryTones::BerryTones(ToneOutput& output, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_output(output)
    , m_timers(timers)
{ }

BerryTones::~BerryTones()
{
    stopEngine();
}

QList<BerryTone> BerryTones::pickNoteTones(int step)
{
    // The clamp keeps the index within the 15 notes, so steps past 14 repeat the top one. Step 0
    // glides from 523.25 up a fifth to 784.875 Hz, with a quiet octave at 1046.5 Hz on top.
    const double s = scale()[std::clamp(step, 0, 14)];
    return { tone(s, 0.17, BerryTone::Wave::triangle, 0.1, 0, 1.5 * s),
        tone(2 * s, 0.07, BerryTone::Wave::sine, 0.025, 0) };
}

QList<BerryTone> BerryTones::landNoteTones(int count, int step)
{
    // Landing sounds five notes above the pick of the same step and doubled: step 0 gives 2 *
    // 1046.5 = 2093 Hz, with h at 3139.5 Hz. From step 6 on both caps apply, so b stays at 4200
    // and h at 5000 Hz.
    const int n = std::clamp(step + 5, 0, 14);
    const double b = std::min(2 * scale()[n], 4200.0);
    const double h = std::min(1.5 * b, 5000.0);
    const int k = std::clamp(count, 1, 4);
    QList<BerryTone> tones;
    // Each round adds the pair 60 ms later. A count of 0 still sounds once, and counts above 4
    // sound like 4.
    for (int i = 0; i < k; ++i) {
        tones.append(tone(b, 0.3, BerryTone::Wave::sine, 0.035, 0.06 * i));
        tones.append(tone(h, 0.2, BerryTone::Wave::sine, 0.014, 0.06 * i + 0.025));
    }
    return tones;
}

QList<BerryTone> BerryTones::runChordTones()
{
    using W = BerryTone::Wave;
    return { tone(523.25, 1.0, W::triangle, 0.045, 0), tone(659.25, 1.0, W::triangle, 0.045, 0.07),
        tone(783.99, 1.0, W::triangle, 0.045, 0.14), tone(1046.5, 1.0, W::triangle, 0.045, 0.21),
        tone(261.63, 1.1, W::sine, 0.05, 0.05) };
}

QList<BerryTone> BerryTones::visitorFanfareTones()
{
    using W = BerryTone::Wave;
    return { tone(392.0, 0.9, W::triangle, 0.045, 0), tone(493.88, 0.9, W::triangle, 0.045, 0.12),
        tone(587.33, 0.9, W::triangle, 0.045, 0.24), tone(783.99, 0.9, W::triangle, 0.045, 0.36),
        tone(987.77, 0.9, W::triangle, 0.045, 0.48), tone(196.0, 1.2, W::sine, 0.05, 0) };
}

QList<BerryTone> BerryTones::robinChirpTones()
{
    using W = BerryTone::Wave;
    return { tone(2800, 0.08, W::sine, 0.03, 0, 3900), tone(3200, 0.09, W::sine, 0.03, 0.11, 4300),
        tone(2600, 0.07, W::sine, 0.03, 0.24, 3500) };
}

QList<BerryTone> BerryTones::hedgehogSnuffleTones()
{
    using W = BerryTone::Wave;
    return { tone(260, 0.06, W::triangle, 0.035, 0, 180), tone(280, 0.06, W::triangle, 0.035, 0.09, 180),
        tone(300, 0.06, W::triangle, 0.035, 0.18, 180), tone(320, 0.06, W::triangle, 0.035, 0.27, 180) };
}

QList<BerryTone> BerryTones::beeBuzzTones()
{
    using W = BerryTone::Wave;
    return { tone(196, 0.4, W::saw, 0.01, 0, 233), tone(392, 0.4, W::triangle, 0.02, 0, 466) };
}

QList<BerryTone> BerryTones::ladybirdTickTones()
{
    using W = BerryTone::Wave;
    return { tone(1760, 0.05, W::sine, 0.035, 0), tone(2349, 0.05, W::sine, 0.03, 0.08) };
}

QList<BerryTone> BerryTones::foxCallTones()
{
    return { tone(480, 0.8, BerryTone::Wave::sine, 0.045, 0, 260) };
}

void BerryTones::pickNote(int step)
{
    play(pickNoteTones(step));
}

void BerryTones::landNotes(int count, int step)
{
    play(landNoteTones(count, step));
}

void BerryTones::runChord()
{
    play(runChordTones());
}

void BerryTones::visitorFanfare()
{
    play(visitorFanfareTones());
}

void BerryTones::robinChirp()
{
    play(robinChirpTones());
}

void BerryTones::hedgehogSnuffle()
{
    play(hedgehogSnuffleTones());
}

void BerryTones::beeBuzz()
{
    play(beeBuzzTones());
}

void BerryTones::ladybirdTick()
{
    play(ladybirdTickTones());
}

void BerryTones::foxCall()
{
    play(foxCallTones());
}

void BerryTones::play(const QList<BerryTone>& tones)
{
    // The voice comes first so that nothing is rendered while no device can be opened.
    const int voice = takeVoice();
    if (voice < 0)
        return;
    const QList<float>* samples = buffer(tones);
    if (!samples)
        return;
    m_output.play(voice, *samples);
    // The output closes 4 s after the start of the last sound.
    m_quiet = m_timers.makeTimer();
    // Assigning a new timer destroys the previous one, so the count starts over with each sound.
    // The longest list built here, the fanfare, lasts 1.41 s with its tail and so ends well before
    // the stop.
    m_quiet->start(idleStopMs, [this] { stopEngine(); });
}

int BerryTones::takeVoice()
{
    // The output can stop without this object's doing, so its own state is asked too. stopEngine()
    // runs first to drop the old connection and timer before startEngine() connects again.
    if (!m_running || !m_output.isRunning()) {
        stopEngine();
        startEngine();
    }
    // startEngine() reports failure only by leaving m_running false.
    if (!m_running)
        return -1;
    const int voice = m_nextVoice;
    // After voice 7 comes voice 0 again, so a ninth sound reuses the voice of the first.
    m_nextVoice = (m_nextVoice + 1) % voiceCount;
    return voice;
}

// The pointer leads into m_rendered and holds only until the next insert or clear, so play() uses
// it at once. Null means there was nothing to render.
const QList<float>* BerryTones::buffer(const QList<BerryTone>& tones)
{
    if (const auto it = m_rendered.constFind(tones); it != m_rendered.cend())
        return &it.value();
    QList<float> samples = render(tones, sampleRate);
    ++m_renders;
    if (samples.isEmpty())
        return nullptr;
    // The cache is emptied as a whole: when it holds 97 lists, the next new one clears them and is
    // stored alone.
    if (m_rendered.size() > cacheLimit)
        m_rendered.clear();
    return &m_rendered.insert(tones, std::move(samples)).value();
}

void BerryTones::startEngine()
{
    if (!m_output.start(sampleRate, voiceCount))
        return; // no device: silent, and the next sound tries again
    m_running = true;
    // A changed device leaves the output dead: the next sound opens it afresh.
    m_configurationObserver
        = connect(&m_output, &ToneOutput::configurationChanged, this, [this] { stopEngine(); });
}

void BerryTones::stopEngine()
{
    // Disconnecting before the output is stopped keeps a configurationChanged sent during the stop
    // from calling back in here. On a default connection this does nothing, so repeated stops do
    // no harm.
    disconnect(m_configurationObserver);
    m_configurationObserver = {};
    // Stopped, not destroyed: this may run inside the quiet timer's own callback.
    if (m_quiet)
        m_quiet->stop();
    if (m_running)
        m_output.stop();
    m_running = false;
    m_nextVoice = 0;
}

// Mixes all tones into one buffer that reaches to the end of the latest tone. Frequencies of a
// gliding tone and all gains must be above zero, because they are divided and raised to powers.
QList<float> BerryTones::render(const QList<BerryTone>& tones, double rate)
{
    if (tones.isEmpty())
        return {};
    double length = 0;
    for (const BerryTone& t : tones)
        length = std::max(length, t.delay + t.duration);
    // The extra 0.03 s leaves a short silence after the last tone.
    const qsizetype frames = qsizetype((length + 0.03) * rate);
    QList<float> samples(frames, 0.0f);
    for (const BerryTone& t : tones) {
        const qsizetype first = qsizetype(t.delay * rate);
        const qsizetype n = qsizetype(rate * t.duration);
        if (n <= 0)
            continue;
        // The rise takes at most half the tone: a 0.02 s tone gets 0.01 s instead of the default
        // 0.012. The floor on the release keeps the division below from meeting zero.
        const double attack = std::min(t.attack, t.duration / 2);
        const double release = std::max(t.duration - attack, 0.001);
        double phase = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype index = first + i;
            if (index >= frames)
                break;
            const double time = double(i) / rate;
            // The glide moves by equal ratios, not equal steps in Hz: from 2800 to 3900 it stands
            // at about 3305 Hz halfway, not 3350.
            const double f = t.glideTo ? t.freq * std::pow(*t.glideTo / t.freq, time / t.duration) : t.freq;
            // Phase is summed frame by frame because frequency may change; computing it from the
            // current frequency and the time would bend the glide. Dropping the whole turns keeps
            // it from 0 up to 1, as the wave formulas expect.
            phase += f / rate;
            phase -= std::floor(phase);
            double value = 0;
            switch (t.wave) {
            case BerryTone::Wave::sine:
                value = std::sin(2 * std::numbers::pi * phase);
                break;
            case BerryTone::Wave::triangle:
                // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
                value = 1 - 4 * std::abs(phase - 0.5);
                break;
            case BerryTone::Wave::saw:
                value = 2 * phase - 1;
                break;
            }
            // The level climbs exponentially from 0.0001 to the gain during the attack and falls
            // back to 0.0001 at the tone's end. Starting and ending near silence avoids clicks;
            // zero itself cannot be reached by an exponential.
            const double envelope = time < attack
                ? 0.0001 * std::pow(t.gain / 0.0001, time / attack)
                : t.gain * std::pow(0.0001 / t.gain, (time - attack) / release);
            // Levels add up where tones overlap: a pick note can reach 0.1 + 0.025 = 0.125.
            samples[index] += float(value * envelope);
        }
    }
    return samples;
}

} // namespace tarnwick
