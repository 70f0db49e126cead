#pragma once

#include "TarnwickApp/Settings/GeneralSettingsViewModel.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;
class ColumnView;
class SettingsRowView;
class Switch;

// The general section's calendar card: the access row with its action, the switch for events on the
// calendar page, and, while events are shown from readable calendars, a switch for each calendar under
// its account's name.
class CalendarSettingsCardView final : public QWidget
{
    Q_OBJECT
public:
    CalendarSettingsCardView(GeneralSettingsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const GeneralSettingsViewModel::Calendar& card);

private:
    void showCalendars(const QList<GeneralSettingsViewModel::CalendarAccount>& accounts);

    GeneralSettingsViewModel& m_viewModel;
    SettingsRowView* m_accessRow;
    ButtonView* m_connect;
    ButtonView* m_openSettings;
    SettingsRowView* m_eventsRow;
    Switch* m_showsEvents;
    ColumnView* m_list;
    QList<GeneralSettingsViewModel::CalendarAccount> m_shownAccounts;
    bool m_listBuilt = false;
};

} // namespace tarnwick
