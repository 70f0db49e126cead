#pragma once

#include <QList>
#include <QObject>

namespace tarnwick {

// A sound output that mixes a few mono voices of 32-bit float samples. Playing on a voice replaces at
// once whatever it was playing. Main thread.
class ToneOutput : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ToneOutput() override = default;

    // Opens the output at the rate with `voices` voices; false when no device can be opened (the
    // caller stays silent and tries again with its next sound).
    virtual bool start(int sampleRate, int voices) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The samples must not be changed afterwards; the output may read them from another thread.
    virtual void play(int voice, QList<float> samples) = 0;

Q_SIGNALS:
    // The output device changed or failed: the running output is no longer usable.
    void configurationChanged();
};

} // namespace tarnwick
