#pragma once

#include "Platform/Browser/BrowserScripting.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

namespace tarnwick::platform {

// Browser scripting for tests: browsers with scripted tabs, browsers that refuse or fail, a record of
// every call, and a gate that holds calls (a slow browser) until released. Safe from any thread.
class FakeBrowserScripting final : public BrowserScripting
{
public:
    struct Call
    {
        QString op; // "listTabs", "closeTab", "frontTab", "incognitoAccess"
        QString browserId;
        int window = 0;
        int index = 0;
        QString url;
        bool operator==(const Call&) const = default;
    };

    void setTabs(const QString& browserId, QList<BrowserTab> tabs);
    QList<BrowserTab> tabs(const QString& browserId) const;
    // Without a front tab set, the first tab of window 1 is in front, if any.
    void setFrontTab(const QString& browserId, std::optional<BrowserTab> tab);
    // Every call for that browser answers this status; `answered` restores normal answers.
    void setStatus(const QString& browserId, BrowserStatus status);
    // Whether the browser's extension sees its private windows (no, unless set).
    void setIncognitoAccess(const QString& browserId, bool allowed);

    // While held, calls wait (counted by waitingCalls) until release or interrupt.
    void hold();
    void release();
    int waitingCalls() const;

    QList<Call> calls() const;
    // The calls of one operation ("listTabs", "closeTab", "frontTab"), in order.
    QList<Call> calls(const QString& op) const;

    TabListOutcome listTabs(const QString& browserId) override;
    CloseTabOutcome closeTab(const QString& browserId, int window, int index, const QString& url) override;
    FrontTabOutcome frontTab(const QString& browserId) override;
    IncognitoAccessOutcome incognitoAccess(const QString& browserId) override;
    void interrupt() override;

private:
    // Records the call, waits at the gate, and answers the browser's status (locked on return).
    std::optional<BrowserStatus> enter(const Call& call);

    mutable QMutex m_mutex;
    QWaitCondition m_gate;
    bool m_held = false;
    bool m_interrupted = false;
    int m_waiting = 0;
    QHash<QString, QList<BrowserTab>> m_tabs;
    QHash<QString, std::optional<BrowserTab>> m_frontTabs;
    QHash<QString, BrowserStatus> m_statuses;
    QSet<QString> m_incognitoAllowed;
    QList<Call> m_calls;
};

} // namespace tarnwick::platform
