/*
 * Plays float samples on the default sound device. A start opens a sink that pulls from a
 * VoiceMixer; play puts samples into one of the mixer's voices, and each read adds the voices
 * together into the sink's buffer. A lock guards the voices, because play and the read may run on
 * different threads. Samples played before a successful start are dropped, and stopping discards
 * the mixer with whatever it still held.
 */
#include "Platform/Audio/Plugin/QtToneOutput.h"

#include "Platform/PlatformLog.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMutexLocker>
#include <algorithm>
#include <cstring>

namespace tarnwick {

VoiceMixer::VoiceMixer(int voices, QObject* parent)
    : QIODevice(parent)
    , m_voices(voices)
{ }

void VoiceMixer::play(int voice, QList<float> samples)
{
    QMutexLocker locker(&m_lock);
    if (voice < 0 || voice >= m_voices.size())
        return;
    m_voices[voice] = Voice { std::move(samples), 0 };
}

qint64 VoiceMixer::bytesAvailable() const
{
    // An endless stream: silence between sounds keeps the sink running until it is stopped.
    return 4096 * qint64(sizeof(float)) + QIODevice::bytesAvailable();
}

qint64 VoiceMixer::readData(char* data, qint64 maxSize)
{
    // Mono, so one float is one frame. Only whole frames are written: room for 10 bytes gives 2
    // frames and returns 8.
    const qint64 frames = maxSize / qint64(sizeof(float));
    QList<float> mix(frames, 0.0f);
    {
        QMutexLocker locker(&m_lock);
        for (Voice& voice : m_voices) {
            // With 1000 samples, position 900 and 256 frames wanted, 100 are added and the rest of
            // the buffer keeps its zeros; the voice is then emptied.
            const qsizetype left = voice.samples.size() - voice.position;
            const qsizetype count = std::min<qsizetype>(left, frames);
            for (qsizetype i = 0; i < count; ++i)
                mix[i] += voice.samples.at(voice.position + i);
            voice.position += count;
            if (voice.position >= voice.samples.size()) {
                voice.samples.clear();
                voice.position = 0;
            }
        }
    }
    std::memcpy(data, mix.constData(), size_t(frames) * sizeof(float));
    return frames * qint64(sizeof(float));
}

QtToneOutput::QtToneOutput(QObject* parent)
    : ToneOutput(parent)
{
    connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, &ToneOutput::configurationChanged);
}

QtToneOutput::~QtToneOutput()
{
    stop();
}

bool QtToneOutput::start(int sampleRate, int voices)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false; // no sound device: the garden stays silent
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) {
        qCInfo(platform::lcPlatform) << "The sound device does not take mono float samples";
        return false;
    }
    m_mixer = std::make_unique<VoiceMixer>(voices);
    m_mixer->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Only a stop caused by an error is reported as a change.
        if (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError)
            Q_EMIT configurationChanged();
    });
    m_sink->start(m_mixer.get());
    // QAudioSink::start() with a device returns nothing, so a failure shows only in error().
    if (m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void QtToneOutput::stop()
{
    if (m_sink) {
        // Disconnected first, so that a stop asked for here is not reported as a device failure.
        m_sink->disconnect(this);
        m_sink->stop();
    }
    // The sink reads from the mixer through a plain pointer, so it has to go first.
    m_sink.reset();
    m_mixer.reset();
}

bool QtToneOutput::isRunning() const
{
    return m_sink && m_sink->error() == QAudio::NoError && m_sink->state() != QAudio::StoppedState;
}

void QtToneOutput::play(int voice, QList<float> samples)
{
    if (m_mixer)
        m_mixer->play(voice, std::move(samples));
}

} // namespace tarnwick
