#pragma once

#include <QString>

namespace tarnwick {

// A page of the main window, by the id its feature registers it under ("timeLimits"). Navigation knows
// pages only by these ids; the page table says what each one is called, shows and reports.
class AppPage
{
public:
    AppPage() = default;
    explicit AppPage(QString id)
        : m_id(std::move(id))
    { }

    const QString& id() const { return m_id; }

    bool operator==(const AppPage&) const = default;
    bool operator<(const AppPage& other) const { return m_id < other.m_id; }

    // The pages navigation opens itself: the one shown first and the settings page.
    static const AppPage home;
    static const AppPage settings;

private:
    QString m_id;
};

inline const AppPage AppPage::home { QStringLiteral("home") };
inline const AppPage AppPage::settings { QStringLiteral("settings") };

// The id, which object names end with ("page-timeLimits").
inline QString toString(const AppPage& page)
{
    return page.id();
}

} // namespace tarnwick
