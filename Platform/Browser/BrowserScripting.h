#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tarnwick::platform {

// One tab of a browser: its window's position and its position in that window (both from 1), and
// its address (possibly empty).
struct BrowserTab
{
    int window = 0;
    int index = 0;
    QString url;

    bool operator==(const BrowserTab&) const = default;
};

// How a browser answered a request. `refused` is a browser that cannot be scripted at all (for the
// bridge: its extension is not connected), so callers block the browser whole; `failed` is anything
// else that went wrong this time, worth trying again later.
enum class BrowserStatus
{
    answered,
    refused,
    failed
};

QString toString(BrowserStatus status);

template <typename T> struct BrowserOutcome
{
    BrowserStatus status = BrowserStatus::failed;
    T value {};
    QString detail; // why it was refused or failed, for logs

    static BrowserOutcome answered(T value) { return { BrowserStatus::answered, std::move(value), {} }; }
    static BrowserOutcome refused(QString why) { return { BrowserStatus::refused, T {}, std::move(why) }; }
    static BrowserOutcome failed(QString why) { return { BrowserStatus::failed, T {}, std::move(why) }; }
    bool isAnswered() const { return status == BrowserStatus::answered; }
};

using TabListOutcome = BrowserOutcome<QList<BrowserTab>>;
using CloseTabOutcome = BrowserOutcome<bool>; // true: the tab was closed
using FrontTabOutcome = BrowserOutcome<std::optional<BrowserTab>>; // none: no window or no address
using IncognitoAccessOutcome = BrowserOutcome<bool>; // true: private windows are among the listed ones

// The operations the blockers run on a browser, named by its desktop-entry id (see Browsers.h).
// Calls may block for as long as the browser takes; BrowserScriptWorker runs them off the main thread.
// Implementations must be safe to call from several worker threads. Page addresses are data passed
// along, never text inside a script or command.
class BrowserScripting
{
public:
    virtual ~BrowserScripting() = default;

    // Every tab of every normal window it can see (private ones only with incognito access), in window
    // order and then tab order. An address over the bridge's bound comes cut to it, host intact.
    virtual TabListOutcome listTabs(const QString& browserId) = 0;
    // Closes the tab at that position only if it still shows exactly `url`.
    virtual CloseTabOutcome closeTab(const QString& browserId, int window, int index, const QString& url) = 0;
    // The active tab of the browser's front window.
    virtual FrontTabOutcome frontTab(const QString& browserId) = 0;
    // Whether listTabs also sees the browser's private (incognito) windows.
    virtual IncognitoAccessOutcome incognitoAccess(const QString& browserId) = 0;

    // Makes calls that are waiting, and later ones, return `failed` at once. Used on shutdown.
    virtual void interrupt() { }
};

} // namespace tarnwick::platform
