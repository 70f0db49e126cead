#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace tarnwick {

namespace platform {
class UrlOpener;
}

// The about section: the support and legal links, opened in the default browser, and the version.
class AboutSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    enum class Link
    {
        support,
        privacy,
        terms
    };

    struct State
    {
        QString version; // "2.1 (57)": the version and, in brackets, the build
        bool operator==(const State&) const = default;
    };

    explicit AboutSettingsViewModel(platform::UrlOpener& browser, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    static QUrl address(Link link);

public Q_SLOTS:
    // Only web addresses leave the program; anything else (a misconfigured site host) is dropped.
    void open(tarnwick::AboutSettingsViewModel::Link link);

Q_SIGNALS:
    void stateChanged(const tarnwick::AboutSettingsViewModel::State& state);

private:
    platform::UrlOpener& m_browser;
    State m_state;
};

// The scheme test shared by every link the settings open.
bool isWebAddress(const QUrl& url);

} // namespace tarnwick
