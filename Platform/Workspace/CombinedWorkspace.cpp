/*
 * Joins two workspaces into one by relaying their signals and merging their answers. X11 reports
 * pass through unchanged, while Wayland's launch, unhide and activation reports go through
 * fromWayland(), which drops XWayland's windows and tags the rest. Callers hand the tagged handles
 * back in hide(), terminate() and activate(), where the tag picks the side and is taken off before
 * the call goes on. The activation handlers also keep m_waylandActiveLast, which
 * frontmostApplication() reads to choose between two answers.
 */
#include "Platform/Workspace/CombinedWorkspace.h"

#include <algorithm>

namespace tarnwick::platform {

CombinedWorkspace::CombinedWorkspace(
    std::unique_ptr<Workspace> x11, std::unique_ptr<Workspace> wayland, QObject* parent)
    : Workspace(parent)
    , m_x11(std::move(x11))
    , m_wayland(std::move(wayland))
{
    connect(m_x11.get(), &Workspace::applicationLaunched, this, &Workspace::applicationLaunched);
    connect(m_x11.get(), &Workspace::applicationUnhidden, this, &Workspace::applicationUnhidden);
    connect(
        m_x11.get(), &Workspace::applicationActivated, this, [this](const RunningApplication& application) {
            // Set before the signal goes out, so a listener that calls frontmostApplication() from
            // its slot already gets the X11 side's answer first.
            m_waylandActiveLast = false;
            Q_EMIT applicationActivated(application);
        });
    connect(m_x11.get(), &Workspace::hiddenWindowsChanged, this, &Workspace::hiddenWindowsChanged);

    connect(m_wayland.get(), &Workspace::applicationLaunched, this,
        [this](const RunningApplication& application) {
            if (const auto tagged = fromWayland(application))
                Q_EMIT applicationLaunched(*tagged);
        });
    connect(m_wayland.get(), &Workspace::applicationUnhidden, this,
        [this](const RunningApplication& application) {
            if (const auto tagged = fromWayland(application))
                Q_EMIT applicationUnhidden(*tagged);
        });
    connect(m_wayland.get(), &Workspace::applicationActivated, this,
        [this](const RunningApplication& application) {
            // An XWayland window coming forward: the X11 side tells it.
            if (const auto tagged = fromWayland(application)) {
                m_waylandActiveLast = true;
                Q_EMIT applicationActivated(*tagged);
            }
        });
    connect(m_wayland.get(), &Workspace::hiddenWindowsChanged, this, &Workspace::hiddenWindowsChanged);
}

CombinedWorkspace::~CombinedWorkspace() = default;

bool CombinedWorkspace::isXWaylandMirror(const RunningApplication& application) const
{
    // Two applications without an identifier are not taken for the same one. Comparing empty
    // identifiers would drop a nameless native window as soon as the X11 side had a nameless one
    // too.
    if (application.identifier.isEmpty())
        return false;
    const QList<RunningApplication> x11 = m_x11->runningApplications();
    return std::any_of(x11.cbegin(), x11.cend(),
        [&](const RunningApplication& other) { return other.identifier == application.identifier; });
}

std::optional<RunningApplication> CombinedWorkspace::fromWayland(const RunningApplication& application) const
{
    if (isXWaylandMirror(application))
        return std::nullopt;
    // The tag is set on a copy, so the Wayland side's own record keeps its handle: 5 leaves here
    // as 2^62 + 5, and untagged() turns that back into 5.
    RunningApplication tagged = application;
    tagged.handle |= waylandTag;
    return tagged;
}

bool CombinedWorkspace::ownedByWayland(const RunningApplication& application)
{
    return (application.handle & waylandTag) != 0;
}

RunningApplication CombinedWorkspace::untagged(RunningApplication application)
{
    application.handle &= ~waylandTag;
    return application;
}

QList<RunningApplication> CombinedWorkspace::runningApplications() const
{
    QList<RunningApplication> applications = m_x11->runningApplications();
    // X11 applications come first, then the native ones in the Wayland side's order. Each
    // fromWayland() call reads the X11 list again.
    for (const RunningApplication& application : m_wayland->runningApplications()) {
        if (const auto tagged = fromWayland(application))
            applications << *tagged;
    }
    return applications;
}

std::optional<RunningApplication> CombinedWorkspace::frontmostApplication() const
{
    const std::optional<RunningApplication> x11 = m_x11->frontmostApplication();
    const std::optional<RunningApplication> nativeFront = m_wayland->frontmostApplication();
    // When Wayland's front window is XWayland's, fromWayland() gives nothing, so the X11 answer is
    // used below even if Wayland reported last.
    const std::optional<RunningApplication> wayland = nativeFront ? fromWayland(*nativeFront) : std::nullopt;
    // A side that lost the focus to the other may still name its last window.
    if (m_waylandActiveLast)
        return wayland ? wayland : x11;
    return x11 ? x11 : wayland;
}

bool CombinedWorkspace::hide(const RunningApplication& application)
{
    return ownedByWayland(application) ? m_wayland->hide(untagged(application)) : m_x11->hide(application);
}

bool CombinedWorkspace::terminate(const RunningApplication& application)
{
    return ownedByWayland(application) ? m_wayland->terminate(untagged(application))
                                       : m_x11->terminate(application);
}

bool CombinedWorkspace::activate(const RunningApplication& application)
{
    return ownedByWayland(application) ? m_wayland->activate(untagged(application))
                                       : m_x11->activate(application);
}

void CombinedWorkspace::restoreHiddenWindows()
{
    m_x11->restoreHiddenWindows();
    m_wayland->restoreHiddenWindows();
}

QList<quint64> CombinedWorkspace::hiddenWindows() const
{
    return m_x11->hiddenWindows();
}

void CombinedWorkspace::adoptHiddenWindows(const QList<quint64>& windows)
{
    m_x11->adoptHiddenWindows(windows);
}

void CombinedWorkspace::setHideOnSight(HideRule rule)
{
    m_x11->setHideOnSight(rule);
    // An empty rule has to reach the Wayland side as an empty one. Wrapped in the lambda below it
    // would look like a set rule, and asking it would call through to nothing.
    if (!rule) {
        m_wayland->setHideOnSight({});
        return;
    }
    // The rule sees the handle it would see in this workspace's lists.
    m_wayland->setHideOnSight([rule](const RunningApplication& application) {
        RunningApplication tagged = application;
        tagged.handle |= waylandTag;
        return rule(tagged);
    });
}

} // namespace tarnwick::platform
