#pragma once

#include "TarnwickApp/Shell/SettingsSection.h"

#include <QList>
#include <QObject>
#include <QString>

namespace tarnwick {

class AccountSource;
class AnalyticsHub;
class AppPreferences;
class AuthService;
class ViewManager;

// The settings page: the list of sections, each with a one-line summary of its current state, and
// the header of the section shown. The section itself lives in the navigation state, so other screens
// can open the page on one. A change of the application's language is also stored on the account.
// Lives as long as the page. Main thread.
class SettingsPageViewModel final : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        SettingsSection section = SettingsSection::general;
        QString title;
        QString summary;
        bool isSelected = false;
        bool operator==(const Row&) const = default;
    };

    struct State
    {
        SettingsSection section = SettingsSection::general;
        QString title; // of the section shown
        QString blurb;
        QList<Row> rows; // every section, in the page's order
        bool operator==(const State&) const = default;
    };

    SettingsPageViewModel(ViewManager& viewManager, AppPreferences& preferences, AccountSource& account,
        AnalyticsHub& analytics, AuthService& authService, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // The one-line summary of a section as the list shows it now.
    QString summary(SettingsSection section) const;

public Q_SLOTS:
    // A row of the list; choosing the section already shown reports it again.
    void select(tarnwick::SettingsSection section);

Q_SIGNALS:
    void stateChanged(const tarnwick::SettingsPageViewModel::State& state);

private:
    void refresh();

    ViewManager& m_viewManager;
    AppPreferences& m_preferences;
    AccountSource& m_account;
    AnalyticsHub& m_analytics;
    State m_state;
};

} // namespace tarnwick
