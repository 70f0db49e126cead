/*
 * Simulates floating panels without a window system. The host builds a window for each kind of
 * panel, hands ownership to the caller and keeps a plain pointer to the newest one, through which
 * a test reads and drives it. Calls on a window change its fields at once, except a fade, which
 * stays pending until finishFade.
 */
#pragma once

#include "TarnwickApp/Presenters/FloatingPanelHost.h"
#include "TarnwickApp/Presenters/ForegroundSwitching.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tarnwick::fakes {

// A floating window that records what was asked of it; a fade finishes only when the test says so.
class FakeFloatingWindow : public virtual FloatingWindow
{
public:
    explicit FakeFloatingWindow(QSize size = { 100, 100 })
        : m_size(size)
    { }

    QSize size() const override { return m_size; }
    bool isOnScreen() const override { return onScreen; }
    double alpha() const override { return currentAlpha; }
    void setAlpha(double value) override
    {
        currentAlpha = value;
        // Setting the alpha directly drops a pending fade, and its completion does not run.
        fade.reset();
    }
    void setFrame(const QRect& rect) override
    {
        frame = rect;
        // moveTo builds its frame from this size, so it has to follow the frame: after a frame of
        // 200 x 50, moveTo(10, 10) gives 200 x 50 at (10, 10).
        m_size = rect.size();
    }
    void moveTo(const QPoint& topLeft) override { frame = QRect(topLeft, m_size); }
    void orderFront() override
    {
        onScreen = true;
        ++fronts;
    }
    void orderOut() override { onScreen = false; }
    void fadeTo(double target, int durationMs, std::function<void()> done) override
    {
        // A fade that is still pending is replaced and its completion is lost. The alpha keeps its
        // old value until finishFade, and no time passes for the duration.
        fade = Fade { target, durationMs, std::move(done) };
    }

    // Ends the running fade: the alpha reaches its target and the completion runs.
    void finishFade()
    {
        if (!fade)
            return;
        // The fade is taken out before its completion runs, since that may call fadeTo again and a
        // later reset would throw the new fade away. No member is touched after the completion, so
        // it may also destroy the window.
        Fade ended = std::move(*fade);
        fade.reset();
        currentAlpha = ended.target;
        if (ended.done)
            ended.done();
    }

    struct Fade
    {
        double target = 0;
        int durationMs = 0;
        std::function<void()> done;
    };

    bool onScreen = false;
    double currentAlpha = 1.0;
    // Null until the first setFrame or moveTo, although size() already answers the size given at
    // construction.
    QRect frame;
    int fronts = 0;
    std::optional<Fade> fade;

private:
    QSize m_size;
};

class FakeOverlayWindow final : public OverlayWindow, public FakeFloatingWindow
{
public:
    void setScene(std::optional<OverlayScene> next) override { scene = std::move(next); }

    std::optional<OverlayScene> scene;
};

// Hands out fake windows and answers the desktop questions from its fields.
class FakePanelHost final : public FloatingPanelHost
{
public:
    std::unique_ptr<FloatingWindow> makeKnockWindow(KnockModel&) override
    {
        auto window = std::make_unique<FakeFloatingWindow>(QSize(820, 430));
        // Only for looking at the window: the pointer dangles once the caller destroys it, and the
        // next call overwrites it.
        knockWindow = window.get();
        return window;
    }
    std::unique_ptr<OverlayWindow> makeOverlayWindow() override
    {
        auto window = std::make_unique<FakeOverlayWindow>();
        overlayWindow = window.get();
        ++overlaysMade;
        return window;
    }
    std::unique_ptr<FloatingWindow> makeHeadsUpWindow(TimeLimitHeadsUpModel&) override
    {
        auto window = std::make_unique<FakeFloatingWindow>(QSize(340, 100));
        headsUpWindow = window.get();
        return window;
    }
    std::unique_ptr<FloatingWindow> makeTimeUpWindow(TimeLimitTimeUpModel&) override
    {
        auto window = std::make_unique<FakeFloatingWindow>(QSize(560, 280));
        timeUpWindow = window.get();
        return window;
    }
    std::optional<PanelScreen> screenUnderPointer() const override { return screen; }
    std::optional<QRect> statusItemFrame() const override { return statusItem; }
    bool reducesMotion() const override { return reduceMotion; }
    bool supportsTranslucency() const override { return translucency; }

    // The second rectangle starts 32 lower and is 32 shorter, so both end at the same bottom edge,
    // 1080.
    std::optional<PanelScreen> screen = PanelScreen { QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048) };
    std::optional<QRect> statusItem;
    bool reduceMotion = false;
    bool translucency = true;
    FakeFloatingWindow* knockWindow = nullptr;
    FakeOverlayWindow* overlayWindow = nullptr;
    FakeFloatingWindow* headsUpWindow = nullptr;
    FakeFloatingWindow* timeUpWindow = nullptr;
    int overlaysMade = 0;
};

class FakeForegroundSwitching final : public ForegroundSwitching
{
public:
    bool bringApplicationForward(const QString& bundleID) override
    {
        broughtForward.append(bundleID);
        return true;
    }
    void bringThisApplicationForward() override { ++thisApplicationRaised; }

    QStringList broughtForward;
    int thisApplicationRaised = 0;
};

} // namespace tarnwick::fakes
