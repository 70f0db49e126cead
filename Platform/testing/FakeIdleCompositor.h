#pragma once

#include <QString>
#include <atomic>
#include <memory>

namespace tarnwick::platform {

// A Wayland server that offers only a seat and the idle notifier (ext-idle-notify-v1), on a thread of
// its own; the test says when the user becomes idle and comes back.
class FakeIdleCompositor
{
public:
    // Listens on `socketPath`.
    explicit FakeIdleCompositor(QString socketPath);
    ~FakeIdleCompositor();
    FakeIdleCompositor(const FakeIdleCompositor&) = delete;
    FakeIdleCompositor& operator=(const FakeIdleCompositor&) = delete;

    bool isListening() const;
    // Sends "idled" / "resumed" to every notification asked for.
    void idle();
    void resume();
    // The threshold of the last notification asked for, in ms; -1 before one.
    int lastThresholdMs() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
