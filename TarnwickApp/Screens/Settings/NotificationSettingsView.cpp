/*
 * Builds the rows for permission, sign-in, load failure and the account's switches in the
 * constructor, then leaves render to set their visibility, values and enabled state. A user's
 * toggle or click goes to the view model, and the result comes back through stateChanged into
 * render. Because render writes to the same switches that report to the view model, it blocks
 * their signals while it sets them. Both build methods must run before the first render, which
 * uses the pointers they fill in. The view also tells the view model when it is shown and hidden.
 */
#include "TarnwickApp/Screens/Settings/NotificationSettingsView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

using Flag = NotificationSettingsViewModel::Flag;

ButtonView* rowButton(const LocalizedText& text, ThemeButtonVariant variant)
{
    return new ButtonView(text, ButtonView::Options { variant, ThemeButtonSize::m });
}

// A card's rows, one under another.
QWidget* rowsOf(std::initializer_list<QWidget*> rows)
{
    auto* rowsWidget = new QWidget;
    rowsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(rowsWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // addWidget gives each row to rowsWidget as its parent, so rows made without a parent get
    // their owner here.
    for (QWidget* row : rows)
        layout->addWidget(row);
    return rowsWidget;
}

// The label is resolved to plain text once, when the switch is made.
Switch* labelledSwitch(const LocalizedText& label, const QString& id)
{
    auto* toggle = new Switch(label.resolve());
    toggle->setObjectName(id);
    // Set before render first calls setChecked, since a Qt button that isn't checkable ignores
    // that call.
    toggle->setCheckable(true);
    return toggle;
}

} // namespace

NotificationSettingsView::NotificationSettingsView(NotificationSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SettingsIds::notifications);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(column);

    // The order of the addWidget calls is the order on screen: this device's card, then the
    // signed-out card, the load-failed card and the account cards, of which render shows at most
    // one.
    column->addWidget(buildDeviceCard(viewModel));
    m_signedOut = settingsCard(SettingsTexts::notificationsSummary,
        new SettingsRowView(SettingsTexts::notificationsSignedOutRow, std::nullopt, false), column);
    m_signedOut->setObjectName(SettingsIds::notificationsSignedOut);
    column->addWidget(m_signedOut);

    auto* retry = rowButton(ButtonLabels::tryAgain, ThemeButtonVariant::tertiary);
    connect(retry, &ButtonView::clicked, &viewModel, &NotificationSettingsViewModel::retryPreferences);
    m_loadFailed = settingsCard(SettingsTexts::notificationsSummary,
        new SettingsRowView(SettingsTexts::notificationsLoadFailed, std::nullopt, false, retry), column);
    m_loadFailed->setObjectName(SettingsIds::notificationsLoadFailed);
    column->addWidget(m_loadFailed);
    column->addWidget(buildAccountCards(viewModel));

    connect(
        &viewModel, &NotificationSettingsViewModel::stateChanged, this, &NotificationSettingsView::render);
    // Comes last because render uses every row and switch pointer without a null check.
    render(viewModel.state());
}

// Makes three versions of the permission row, one for each permission value, above the
// session-complete row; render picks the version to show. The desktopSettingsKnown value is read
// only here, while building, so it decides once between the button and the line of text.
QWidget* NotificationSettingsView::buildDeviceCard(NotificationSettingsViewModel& viewModel)
{
    QWidget* openSettings = nullptr;
    if (viewModel.state().desktopSettingsKnown) {
        auto* button = rowButton(ButtonLabels::openSystemSettings, ThemeButtonVariant::tertiary);
        connect(
            button, &ButtonView::clicked, &viewModel, &NotificationSettingsViewModel::openDesktopSettings);
        openSettings = button;
    }
    // Makes a new button on each call, because the denied row and the not-set-up row each need
    // their own: a widget can have only one parent.
    const auto allowButton = [&viewModel] {
        auto* button = rowButton(SettingsTexts::notificationsAllow, ThemeButtonVariant::primary);
        connect(button, &ButtonView::clicked, &viewModel, &NotificationSettingsViewModel::askPermission);
        return button;
    };
    // The three permission rows pass true as the third argument because the session-complete row
    // follows whichever of them is visible; that last row passes false.
    m_allowed = new SettingsRowView(
        SettingsTexts::notificationsRow, SettingsTexts::notificationsAllowed, true, openSettings);
    m_allowed->setObjectName(SettingsIds::permissionAllowed);
    m_denied = new SettingsRowView(
        SettingsTexts::notificationsRow, SettingsTexts::notificationsDenied, true, allowButton());
    m_denied->setObjectName(SettingsIds::permissionDenied);
    m_notSetUp = new SettingsRowView(
        SettingsTexts::notificationsRow, SettingsTexts::notificationsNotDetermined, true, allowButton());
    m_notSetUp->setObjectName(SettingsIds::permissionNotSetUp);

    m_sessionComplete = labelledSwitch(SettingsTexts::sessionCompleteRow, SettingsIds::sessionCompleteSwitch);
    connect(
        m_sessionComplete, &Switch::toggled, &viewModel, &NotificationSettingsViewModel::setSessionComplete);
    auto* sessionComplete = new SettingsRowView(SettingsTexts::sessionCompleteRow,
        SettingsTexts::sessionCompleteRowSubtitle, false, m_sessionComplete);

    QWidget* rows = rowsOf({ m_allowed, m_denied, m_notSetUp, sessionComplete });
    if (!viewModel.state().desktopSettingsKnown) {
        // No settings program to open on this desktop: say where the choice lives instead.
        auto* where = new ThemedLabel(SettingsTexts::notificationsDesktopWhere, FontStyleToken::captionStrong,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
        where->setContentsMargins(0, 0, 0, SettingsRowView::verticalPadding);
        // Appended to the layout that rowsOf made, so the text sits inside the card, under the
        // session-complete row.
        rows->layout()->addWidget(where);
    }
    return settingsCard(SettingsTexts::notificationsDeviceCard, rows, this);
}

// Builds everything that depends on the account inside a single widget, so render can show or hide
// it all through m_cards. The caller's addWidget gives that widget its parent.
QWidget* NotificationSettingsView::buildAccountCards(NotificationSettingsViewModel& viewModel)
{
    auto* cards = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    cards->setObjectName(SettingsIds::notificationsCards);
    cards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_cards = cards;

    m_emailsSwitch = labelledSwitch(SettingsTexts::emailsRow, SettingsIds::emailsSwitch);
    connect(m_emailsSwitch, &Switch::toggled, &viewModel, &NotificationSettingsViewModel::setMarketingEmails);
    m_emails = new SettingsRowView(
        SettingsTexts::emailsRow, SettingsTexts::emailsRowSubtitle, false, m_emailsSwitch);
    auto* reload = rowButton(ButtonLabels::tryAgain, ThemeButtonVariant::tertiary);
    connect(reload, &ButtonView::clicked, &viewModel, &NotificationSettingsViewModel::reloadMarketingEmails);
    m_emailsFailed = new SettingsRowView(SettingsTexts::marketingLoadFailed, std::nullopt, false, reload);
    m_emailsFailed->setObjectName(SettingsIds::emailsLoadFailed);
    // Both rows live in the card from the start; render shows the switch or the failure row with
    // its button, never the two together.
    m_marketing = settingsCard(SettingsTexts::marketingCard, rowsOf({ m_emails, m_emailsFailed }), cards);
    m_marketing->setObjectName(SettingsIds::marketingCard);
    cards->addWidget(m_marketing);

    // Holds references to the texts, which is enough because a FlagRow is used only during the
    // card call it is passed to.
    struct FlagRow
    {
        Flag flag;
        const LocalizedText& title;
        const LocalizedText& subtitle;
    };
    // Makes one card of two switches and files each switch in m_flags under its flag, which is how
    // render finds it later.
    const auto card = [&](const LocalizedText& title, const FlagRow& first, const FlagRow& second) {
        QList<QWidget*> rows;
        for (const FlagRow* row : { &first, &second }) {
            Switch* toggle = labelledSwitch(row->title, SettingsIds::preferenceSwitch(int(row->flag)));
            // The flag is copied into the lambda. The row it comes from is a temporary that is
            // gone when the card call ends, so capturing row itself would leave a dangling
            // pointer. With the view model as context object, Qt drops the connection when the
            // view model is destroyed.
            connect(toggle, &Switch::toggled, &viewModel,
                [&viewModel, flag = row->flag](bool on) { viewModel.setPreference(flag, on); });
            m_flags[row->flag] = toggle;
            // The comparison is true only for the first row, so the two rows pass true and then
            // false.
            rows << new SettingsRowView(row->title, row->subtitle, row == &first, toggle);
        }
        cards->addWidget(settingsCard(title, rowsOf({ rows[0], rows[1] }), cards));
    };
    card(SettingsTexts::friendsCard,
        { Flag::friendRequests, SettingsTexts::friendRequestsRow, SettingsTexts::friendRequestsRowSubtitle },
        { Flag::friendActivity, SettingsTexts::friendActivityRow, SettingsTexts::friendActivityRowSubtitle });
    card(SettingsTexts::lockersCard,
        { Flag::lockerRequests, SettingsTexts::lockerRequestsRow, SettingsTexts::lockerRequestsRowSubtitle },
        { Flag::lockerActivity, SettingsTexts::lockerActivityRow, SettingsTexts::lockerActivityRowSubtitle });
    cards->addWidget(new ThemedLabel(SettingsTexts::notificationsFootnote, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    return cards;
}

// Brings every row and switch in line with the given state, whatever was shown before, so it can
// be called again with the same state.
void NotificationSettingsView::render(const NotificationSettingsViewModel::State& state)
{
    using Account = NotificationSettingsViewModel::Account;
    using Marketing = NotificationSettingsViewModel::Marketing;
    // At most one of the three matches, so the permission is never shown twice.
    m_allowed->setVisible(state.permission == NotificationPermission::allowed);
    m_denied->setVisible(state.permission == NotificationPermission::denied);
    m_notSetUp->setVisible(state.permission == NotificationPermission::undetermined);
    {
        // Without the blocker a changed value would emit toggled and call setSessionComplete as if
        // the user had flipped the switch. The braces end the block as soon as the value is set.
        const QSignalBlocker blocker(m_sessionComplete);
        m_sessionComplete->setChecked(state.sessionCompleteOn);
    }
    m_signedOut->setVisible(state.account == Account::signedOut);
    m_loadFailed->setVisible(state.account == Account::loadFailed);
    m_cards->setVisible(state.account == Account::cards);

    // The account's switches dim while its settings load, and come back, with a short fade.
    auto setEnabled = [](Switch* toggle, bool enabled) {
        // Skips the picture and the fade when nothing changes; otherwise every render would fade
        // every switch.
        if (toggle->isEnabled() == enabled)
            return;
        // The picture must be taken before setEnabled changes the look, as it is what the fade
        // starts from.
        const QPixmap before = SnapshotTransition::snapshot(toggle, UnderReducedMotion::play);
        toggle->setEnabled(enabled);
        SnapshotTransition::crossFade(
            toggle, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
    };
    // Indexed by the number of the flag, so the order here must match the enum's values: the flag
    // numbered 2 reads lockerRequests. A new flag needs its value here too, or the lookup in the
    // loop runs past the end of the array.
    const bool values[] = { state.preferences.friendRequests, state.preferences.friendActivity,
        state.preferences.lockerRequests, state.preferences.lockerActivity };
    for (const auto& [flag, toggle] : m_flags) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(values[int(flag)]);
        setEnabled(toggle, !state.preferencesPending);
    }
    // With none the whole card goes; with loadFailed the card stays and only its failure row is
    // visible.
    m_marketing->setVisible(state.marketing != Marketing::none);
    m_emails->setVisible(state.marketing == Marketing::emails);
    m_emailsFailed->setVisible(state.marketing == Marketing::loadFailed);
    // Stays in force until render returns, so the switch's value and enabled state are both set
    // without a signal reaching setMarketingEmails.
    const QSignalBlocker blocker(m_emailsSwitch);
    m_emailsSwitch->setChecked(state.emailsSubscribed);
    setEnabled(m_emailsSwitch, !state.marketingPending);
}

void NotificationSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt can also send show and hide events when the window is restored or minimised, so setShown
    // may be called many times in the life of one view.
    m_viewModel.setShown(true);
}

void NotificationSettingsView::hideEvent(QHideEvent* event)
{
    m_viewModel.setShown(false);
    QWidget::hideEvent(event);
}

} // namespace tarnwick
