#pragma once

#include "TarnwickApp/Garden/BerryTone.h"
#include "TarnwickCore/Clock.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <array>
#include <memory>

namespace tarnwick {

class ToneOutput;

// The garden's synthesiser: each sound is a list of tones rendered once into a mono 44.1 kHz buffer
// and played on one of eight voices of the output, round robin. The output is opened with the first
// sound and closed 4 s after the last one began, or when the device changes; no device simply means
// silence. Main thread.
class BerryTones final : public QObject, public BerryTonePlaying
{
    Q_OBJECT

public:
    static constexpr int sampleRate = 44100;
    static constexpr int voiceCount = 8;
    static constexpr int idleStopMs = 4000;
    static constexpr int cacheLimit = 96;
    // The pick scale: C-major pentatonic over three octaves.
    static const std::array<double, 15>& scale();

    BerryTones(ToneOutput& output, TimerFactory& timers, QObject* parent = nullptr);
    ~BerryTones() override;

    void pickNote(int step) override;
    void landNotes(int count, int step) override;
    void runChord() override;
    void visitorFanfare() override;
    void robinChirp() override;
    void hedgehogSnuffle() override;
    void beeBuzz() override;
    void ladybirdTick() override;
    void foxCall() override;
    void play(const QList<BerryTone>& tones) override;

    // The tone lists of the sounds.
    static QList<BerryTone> pickNoteTones(int step);
    static QList<BerryTone> landNoteTones(int count, int step);
    static QList<BerryTone> runChordTones();
    static QList<BerryTone> visitorFanfareTones();
    static QList<BerryTone> robinChirpTones();
    static QList<BerryTone> hedgehogSnuffleTones();
    static QList<BerryTone> beeBuzzTones();
    static QList<BerryTone> ladybirdTickTones();
    static QList<BerryTone> foxCallTones();

    // Additive synthesis of a tone list.
    static QList<float> render(const QList<BerryTone>& tones, double sampleRate);

    bool isRunning() const { return m_running; }
    int nextVoice() const { return m_nextVoice; }
    qsizetype cachedSounds() const { return m_rendered.size(); }
    // How many times a list has been rendered (for the cache's tests).
    int renders() const { return m_renders; }

private:
    int takeVoice();
    const QList<float>* buffer(const QList<BerryTone>& tones);
    void startEngine();
    void stopEngine();

    ToneOutput& m_output;
    TimerFactory& m_timers;
    bool m_running = false;
    int m_nextVoice = 0;
    QHash<QList<BerryTone>, QList<float>> m_rendered;
    int m_renders = 0;
    std::unique_ptr<RepeatingTimer> m_quiet;
    QMetaObject::Connection m_configurationObserver;
};

} // namespace tarnwick
