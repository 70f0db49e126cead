/*
 * Stands in for an audio device with public fields that a test reads and sets. play() records
 * samples whether or not the output runs, and changeDevice() only emits the signal.
 */
#pragma once

#include "Platform/Audio/ToneOutput.h"

#include <QList>
#include <utility>

namespace tarnwick::fakes {

// Records what would be played; can be told that no device opens.
class FakeToneOutput final : public ToneOutput
{
    Q_OBJECT

public:
    struct Played
    {
        int voice;
        QList<float> samples;
    };

    bool start(int sampleRate, int voices) override
    {
        // Counts attempts, refused ones included; a refusal leaves the other fields as they were.
        ++starts;
        if (!deviceAvailable)
            return false;
        running = true;
        this->sampleRate = sampleRate;
        this->voices = voices;
        return true;
    }
    void stop() override
    {
        // Start, stop, stop gives one counted stop.
        if (running)
            ++stops;
        running = false;
    }
    bool isRunning() const override { return running; }
    void play(int voice, QList<float> samples) override { played.append({ voice, std::move(samples) }); }

    void changeDevice() { Q_EMIT configurationChanged(); }

    bool deviceAvailable = true;
    bool running = false;
    int starts = 0;
    int stops = 0;
    int sampleRate = 0;
    int voices = 0;
    QList<Played> played;
};

} // namespace tarnwick::fakes
