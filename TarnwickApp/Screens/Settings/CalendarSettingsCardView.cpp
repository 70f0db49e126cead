/*
 * Shows calendar access, the switch for events and a switch for each calendar inside one card. The
 * constructor builds the fixed rows and connects their controls, but leaves the state to render,
 * so the owner must call render before the card is right. Each render updates the fixed rows in
 * place and hands the accounts to showCalendars, which rebuilds the list only when it differs from
 * the one shown. Clicks and toggles go straight to the view model.
 */
#include "TarnwickApp/Screens/Settings/CalendarSettingsCardView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// A value outside the three cases reads as not asked.
const LocalizedText& accessSubtitle(platform::CalendarAccess access)
{
    switch (access) {
    case platform::CalendarAccess::notAsked:
        return SettingsTexts::calendarNotAsked;
    case platform::CalendarAccess::denied:
        return SettingsTexts::calendarDenied;
    case platform::CalendarAccess::granted:
        return SettingsTexts::calendarGranted;
    }
    return SettingsTexts::calendarNotAsked;
}

ButtonView* rowButton(const LocalizedText& text, ThemeButtonVariant variant, const QString& name)
{
    auto* button = new ButtonView(text, { variant, ThemeButtonSize::m });
    button->setObjectName(name);
    return button;
}

} // namespace

CalendarSettingsCardView::CalendarSettingsCardView(GeneralSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SettingsIds::calendarCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* actions = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    m_connect = rowButton(
        SettingsTexts::calendarConnect, ThemeButtonVariant::primary, SettingsIds::calendarConnect);
    m_openSettings = rowButton(
        ButtonLabels::openSystemSettings, ThemeButtonVariant::tertiary, SettingsIds::calendarOpenSettings);
    // Both buttons sit in the row for good, and render shows just one of them: Connect until the
    // user has been asked, and the system settings button after that, whether access was granted
    // or denied.
    actions->addWidget(m_connect);
    actions->addWidget(m_openSettings);
    // The subtitle given here is only a starting text, which render replaces with the one for the
    // real access.
    m_accessRow = new SettingsRowView(
        SettingsTexts::calendarAccessRow, SettingsTexts::calendarNotAsked, true, actions, content);
    m_accessRow->setObjectName(SettingsIds::calendarAccessRow);
    rows->addWidget(m_accessRow);

    m_showsEvents = new Switch(SettingsTexts::calendarEventsRow.resolve());
    m_showsEvents->setObjectName(SettingsIds::calendarEventsSwitch);
    m_showsEvents->setCheckable(true);
    m_eventsRow = new SettingsRowView(SettingsTexts::calendarEventsRow,
        SettingsTexts::calendarEventsRowSubtitle, false, m_showsEvents, content);
    m_eventsRow->setObjectName(SettingsIds::calendarEventsRow);
    rows->addWidget(m_eventsRow);

    m_list = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0), content);
    m_list->setObjectName(SettingsIds::calendarList);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rows->addWidget(m_list);
    layout->addWidget(settingsCard(SettingsTexts::calendarCard, content, this));

    connect(m_connect, &QAbstractButton::clicked, &m_viewModel, &GeneralSettingsViewModel::connectCalendar);
    connect(m_openSettings, &QAbstractButton::clicked, &m_viewModel,
        &GeneralSettingsViewModel::openCalendarSettings);
    connect(m_showsEvents, &Switch::toggled, &m_viewModel, &GeneralSettingsViewModel::setShowsCalendarEvents);
}

void CalendarSettingsCardView::render(const GeneralSettingsViewModel::Calendar& card)
{
    m_accessRow->setSubtitle(accessSubtitle(card.access));
    m_connect->setVisible(card.access == platform::CalendarAccess::notAsked);
    m_openSettings->setVisible(card.access != platform::CalendarAccess::notAsked);
    {
        // The switch reports toggled for changes made in code as well. Blocking it keeps the state
        // being shown from going back to the view model as a user's change. The braces end the
        // block before the list is handled.
        const QSignalBlocker blocker(m_showsEvents);
        m_showsEvents->setChecked(card.showsEvents);
    }
    // The divider separates this row from the calendar list, so it goes when there are no accounts
    // below.
    m_eventsRow->setShowsDivider(!card.accounts.isEmpty());
    showCalendars(card.accounts);
}

void CalendarSettingsCardView::showCalendars(const QList<GeneralSettingsViewModel::CalendarAccount>& accounts)
{
    // Rebuilt only when a name, an id or a switch changed: a rebuild would drop the keyboard's place.
    if (m_listBuilt && accounts == m_shownAccounts)
        return;
    // An empty list equals the initial m_shownAccounts, so comparing the lists alone would skip a
    // first call without accounts and leave the empty list visible. The flag tells "never built"
    // from "built empty".
    m_listBuilt = true;
    m_shownAccounts = accounts;
    // Direct children are enough, since each header or row takes its own children with it. They
    // are deleted from the event loop because one of these switches may still be sending the
    // toggle that led here. Hiding them and taking them out of the layout clears the space for the
    // new rows at once.
    for (QWidget* old : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        m_list->boxLayout()->removeWidget(old);
        old->deleteLater();
    }
    m_list->setVisible(!accounts.isEmpty());
    const int headerTop = qRound(ThemeEnvironment::themeFor(this).padding.md);
    for (qsizetype a = 0; a < accounts.size(); ++a) {
        const GeneralSettingsViewModel::CalendarAccount& account = accounts.at(a);
        // An account without a name gets a general heading. The label is constructed in both
        // branches because a localized text and a plain string are different argument types.
        auto* header = account.name.isEmpty()
            ? new ThemedLabel(SettingsTexts::calendarOtherAccount, FontStyleToken::captionStrong,
                TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, m_list)
            : new ThemedLabel(account.name, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary),
                ThemedLabel::Lines::single, m_list);
        header->setObjectName(SettingsIds::calendarAccount);
        // The label is plain text, so the description tells a screen reader that it heads the rows
        // below.
        header->setAccessibleDescription(QStringLiteral("heading"));
        header->setContentsMargins(0, headerTop, 0, 0);
        m_list->addWidget(header);
        for (qsizetype c = 0; c < account.calendars.size(); ++c) {
            const GeneralSettingsViewModel::CalendarRow& calendar = account.calendars.at(c);
            auto* toggle = new Switch(calendar.name);
            toggle->setObjectName(SettingsIds::calendarSwitch(calendar.id));
            toggle->setCheckable(true);
            // The value is set before the toggle is connected, so filling the list sends nothing
            // to the view model.
            toggle->setChecked(calendar.shown);
            // Only the final row of the whole list goes without a divider. With two accounts of 2
            // and 3 calendars that is a = 1, c = 2, while the second row of the first account
            // keeps its divider above the next heading.
            const bool last = a == accounts.size() - 1 && c == account.calendars.size() - 1;
            auto* row = new SettingsRowView(calendar.name, std::nullopt, !last, toggle, m_list);
            row->setObjectName(SettingsIds::calendarRow(calendar.id));
            // The id is copied into the handler because `calendar` refers into a list that may be
            // gone by the time the switch is used.
            connect(toggle, &Switch::toggled, &m_viewModel,
                [model = &m_viewModel, id = calendar.id](bool shown) { model->setCalendarShown(id, shown); });
            m_list->addWidget(row);
        }
    }
}

} // namespace tarnwick
