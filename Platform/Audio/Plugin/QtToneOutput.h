#pragma once

#include "Platform/Audio/ToneOutput.h"

#include <QAudioSink>
#include <QIODevice>
#include <QList>
#include <QMediaDevices>
#include <QMutex>
#include <memory>

namespace tarnwick {

// Mixes the voices on demand for the audio sink, which may pull from its own thread.
class VoiceMixer final : public QIODevice
{
    Q_OBJECT

public:
    explicit VoiceMixer(int voices, QObject* parent = nullptr);
    void play(int voice, QList<float> samples);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Voice
    {
        QList<float> samples;
        qsizetype position = 0;
    };
    mutable QMutex m_lock;
    QList<Voice> m_voices;
};

// The desktop's default sound output through Qt Multimedia.
class QtToneOutput final : public ToneOutput
{
    Q_OBJECT

public:
    explicit QtToneOutput(QObject* parent = nullptr);
    ~QtToneOutput() override;

    bool start(int sampleRate, int voices) override;
    void stop() override;
    bool isRunning() const override;
    void play(int voice, QList<float> samples) override;

private:
    QMediaDevices m_devices;
    std::unique_ptr<VoiceMixer> m_mixer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace tarnwick
