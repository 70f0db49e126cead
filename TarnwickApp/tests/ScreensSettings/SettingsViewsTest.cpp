/*
 * Drives the settings screens through real widgets over the harness's fakes and checks what a user
 * would see and what reaches the stores. Some tests build the page from its registered routes and
 * move between sections by clicking list rows; the others build one view directly over a view
 * model from the harness's factory. Widgets are found by object name. Work caused by an action may
 * wait in the event loop, so a test settles before it looks at the result. Transitions are read
 * straight after that, while they still run.
 */
#include "../Settings/SettingsHarness.h"
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Screens/Settings/EditProfilePictureView.h"
#include "TarnwickApp/Screens/Settings/EditUsernameView.h"
#include "TarnwickApp/Screens/Settings/KeysSettingsView.h"
#include "TarnwickApp/Screens/Settings/NotificationSettingsView.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Settings/SettingsRoutes.h"
#include "TarnwickApp/Screens/Settings/SettingsSectionRowView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/ShellRoutes.h"
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"
#include "TarnwickApp/Settings/EditUsernameViewModel.h"
#include "TarnwickApp/Settings/KeysSettingsViewModel.h"
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/Switch.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

namespace tarnwick::settingstest {
namespace {

// Finds a descendant by type and object name, so a widget with the right name but another type
// counts as missing. The failure it records does not stop the test and null is still returned, so
// a caller that goes on to use the pointer needs its own ASSERT.
template <typename T = QWidget> T* child(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Reads the whole text even where the label shows a shortened one. A missing label gives an empty
// string and no failure here, so it is the comparison with a non-empty text that catches it.
QString labelText(QWidget* root, const QString& name)
{
    auto* label = root->findChild<ThemedLabel*>(name);
    return label ? label->fullText() : QString();
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents() can leave deleteLater() requests pending, so they are delivered by hand.
    // Without this a replaced section would still be found by findChild(), and the checks that
    // expect null would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget* widget)
{
    // In a helper this ASSERT leaves click() alone: the test is marked as failed but carries on
    // after the call.
    ASSERT_NE(widget, nullptr);
    // Pending layout work has to land first, because the click point is worked out from the
    // widget's present rect. The settle after the click lets its effects arrive before the caller
    // looks.
    settle();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

// The settings page as the program registers it, in a window of its own.
class SettingsViewsTest : public SettingsHarness
{
protected:
    // The routes must be registered before the page is asked for, since the page comes out of
    // them. The window has no layout, so the page is given the window's size by hand.
    SettingsViewsTest()
    {
        registerShellRoutes(routes);
        registerSettingsRoutes(routes, shared);
        window.resize(1000, 720);
        page = routes.pageViews()(AppPage::settings, &window);
        page->resize(window.size());
        window.show();
        settle();
    }

    QWidget* row(SettingsSection section) { return child(page, SettingsIds::sectionRow(toString(section))); }
    QString summary(SettingsSection section)
    {
        // The cast is unchecked and relies on section row ids belonging to SettingsSectionRowView.
        // A null from row() stays null through it and ends as an empty summary, with the failure
        // already recorded by child().
        auto* rowView = static_cast<SettingsSectionRowView*>(row(section));
        return rowView ? rowView->summary()->fullText() : QString();
    }

    // Takes the factory out of the harness, so tests on this fixture must not go through models.
    // It is declared before the routes and the window because members are destroyed in reverse
    // order: the window and its page go first, while the factory they were built with is still
    // held here.
    std::shared_ptr<SettingsViewModelFactory> shared { models.release() };
    ScreenRoutes routes;
    QWidget window;
    QWidget* page = nullptr;
};

TEST_F(SettingsViewsTest, EachRowShowsItsSectionUnderTheSectionsHeader)
{
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChildren<SettingsSectionRowView*>().size(), 7);
    EXPECT_NE(page->findChild<QWidget*>(SettingsIds::general), nullptr);

    click(row(SettingsSection::privacy));
    EXPECT_EQ(world.viewManager.currentSettingsSection(), SettingsSection::privacy);
    EXPECT_EQ(labelText(page, SettingsIds::headerTitle), QStringLiteral("Privacy"));
    // findChild() also finds hidden widgets, so null means the general section has really left the
    // page and is not just covered.
    EXPECT_EQ(page->findChild<QWidget*>(SettingsIds::general), nullptr);

    // Switching usage analytics off shows in the switch and in the list at once.
    click(child(page, SettingsIds::analyticsSwitch));
    EXPECT_FALSE(world.hub.isEnabled());
    EXPECT_EQ(summary(SettingsSection::privacy), QStringLiteral("Not sharing usage analytics"));

    click(row(SettingsSection::about));
    EXPECT_NE(page->findChild<QWidget*>(SettingsIds::version), nullptr);
    click(child(page, SettingsIds::termsLink));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first().path(), QStringLiteral("/terms"));
}

TEST_F(SettingsViewsTest, APickedSectionRisesIntoPlaceAndTheFirstOneAndReducedMotionDoNot)
{
    // The section that is open when the page is built has nothing to rise from, so no transition
    // may be running on it.
    EXPECT_EQ(SnapshotTransition::runningOn(child(page, SettingsIds::general)), nullptr);
    click(row(SettingsSection::notifications));
    SnapshotTransition* rise = SnapshotTransition::runningOn(child(page, SettingsIds::notifications));
    ASSERT_NE(rise, nullptr);
    EXPECT_DOUBLE_EQ(rise->pictureOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(rise->pictureOffset(), Motion::enterRise);
    // The animation is moved by hand instead of waited for. A fade in step with time would give
    // exactly 0.5 at the halfway point and fail the next check, so the picture has to come in
    // faster at the start.
    rise->animation()->setCurrentTime(rise->animation()->duration() / 2);
    EXPECT_GT(rise->pictureOpacity(), 0.5);
    rise->animation()->setCurrentTime(rise->animation()->duration());
    // Asks for the running transition afresh instead of reading through rise, which need not
    // outlive the end of its animation.
    EXPECT_EQ(SnapshotTransition::runningOn(child(page, SettingsIds::notifications)), nullptr);

    // The preference is one instance shared by the whole process, so it is switched back at the
    // end. Left on, it would take the transitions away from tests that run later.
    MotionPreference::instance().setReducedMotion(true);
    click(row(SettingsSection::privacy));
    EXPECT_EQ(SnapshotTransition::runningOn(child(page, SettingsIds::privacy)), nullptr);
    MotionPreference::instance().setReducedMotion(false);
}

// One key has a picture address and the other has none. The first row must hold one image with
// exactly that address; the second must hold no image and one skeleton in its place. The address
// is compared, not the loaded picture, so the result does not hang on a download.
TEST_F(SettingsHarness, AKeyShowsItsDesignsPictureAndTheShapeStandsInWithoutAnAddress)
{
    signInAsAlice();
    const QUrl picture(QStringLiteral("https://storage.example/app-content/product_designs/v1/blue.png"));
    keys.keys = { { QUuid::createUuid(), QStringLiteral("Blue"), picture },
        { QUuid::createUuid(), QStringLiteral("Coral"), std::nullopt } };
    // The loader is given the transport and the cache folder, so both are declared before it and
    // outlive it.
    backend::NetworkHttpTransport network;
    QTemporaryDir cache;
    RemoteImageLoader images { network, { cache.path() } };
    auto model = models->makeKeys();
    // The rows are looked up right after the view is built, with no settle in between, so the keys
    // have to be in the model by the time this returns.
    settle();
    KeysSettingsView view(*model, &images);
    const auto rows = view.findChildren<QWidget*>(SettingsIds::keyRow);
    ASSERT_EQ(rows.size(), 2);
    const auto shown = rows[0]->findChildren<ExternalImage*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->url(), picture);
    EXPECT_TRUE(rows[1]->findChildren<ExternalImage*>().isEmpty());
    EXPECT_EQ(rows[1]->findChildren<LoadingSkeleton*>().size(), 1);
}

TEST_F(SettingsViewsTest, ChoosingSpanishRewordsTheOpenPageAndDarkAppliesAtOnce)
{
    auto* languages = child<SelectorView>(page, SettingsIds::languageSelector);
    ASSERT_NE(languages, nullptr);
    // Emits the selector's own signal instead of opening its list. The test relies on the order of
    // the entries: number 1 is Spanish here, and number 1 is Dark in the theme selector below.
    Q_EMIT languages->selectedEntryChanged(languages->entries().at(1));
    // The program applies the stored language to every window; here the test does it.
    setCurrentLanguage(preferences.language());
    settle();
    EXPECT_EQ(preferences.language(), AppLanguage::esLatin);
    // General is spelt the same in both languages, so this shows that the header survived the
    // change; the two summaries below prove the rewording.
    EXPECT_EQ(labelText(page, SettingsIds::headerTitle), QStringLiteral("General"));
    EXPECT_EQ(summary(SettingsSection::general), QStringLiteral("Español (Latinoamérica)"));
    // The prefix is seven letters and a space, 8 characters, which leaves the version number out
    // of the comparison.
    EXPECT_EQ(summary(SettingsSection::about).left(8), QStringLiteral("Versión "));
    // Back to English before the theme part, which compares with the English word Dark, and so
    // that the language does not carry over into other tests.
    setCurrentLanguage(AppLanguage::en);
    settle();

    click(row(SettingsSection::appearance));
    auto* themes = child<SelectorView>(page, SettingsIds::themeSelector);
    ASSERT_NE(themes, nullptr);
    // The spy starts just before the choice, so a count of 1 means one change gives one signal,
    // with nothing left over from opening the section.
    QSignalSpy applied(&preferences, &AppPreferences::appearanceChanged);
    Q_EMIT themes->selectedEntryChanged(themes->entries().at(1));
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(preferences.appearance(), AppearanceChoice::dark);
    EXPECT_EQ(summary(SettingsSection::appearance), QStringLiteral("Dark"));
}

// The general section's calendar card, by keyboard: Connect asks the store, then each calendar has a
// switch under its account, and switching events off hides the list.
TEST_F(SettingsViewsTest, TheCalendarCardConnectsAndSwitchesByKeyboard)
{
    QApplication::setActiveWindow(&window);
    // Keyboard focus moves for real only in an active window, so the key presses below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* connectButton = child<ButtonView>(page, SettingsIds::calendarConnect);
    auto* openSettings = child<ButtonView>(page, SettingsIds::calendarOpenSettings);
    auto* list = child(page, SettingsIds::calendarList);
    ASSERT_TRUE(connectButton && openSettings && list);
    EXPECT_TRUE(connectButton->isVisible());
    EXPECT_FALSE(openSettings->isVisible());
    EXPECT_FALSE(list->isVisible());

    // The answer is prepared before the button is pressed. The request count of 1 below then shows
    // that the press asked the store, and asked once.
    calendarReader.accessAfterRequest = platform::CalendarAccess::granted;
    calendarReader.storedCalendars = {
        { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("ana@example.org") },
        { QStringLiteral("home"), QStringLiteral("Home & Garden"), QString() },
    };
    connectButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(connectButton, Qt::Key_Space);
    settle();
    EXPECT_EQ(calendarReader.requestCount, 1);
    EXPECT_FALSE(connectButton->isVisible());
    EXPECT_TRUE(openSettings->isVisible());
    ASSERT_TRUE(list->isVisible());
    QStringList headers;
    for (auto* header : list->findChildren<ThemedLabel*>(SettingsIds::calendarAccount))
        headers << header->fullText();
    // The home calendar has an empty account and so falls under Other. That header comes first,
    // although home is second in the stored list.
    EXPECT_EQ(headers, (QStringList { QStringLiteral("Other"), QStringLiteral("ana@example.org") }));
    auto* homeRow = child<SettingsRowView>(page, SettingsIds::calendarRow(QStringLiteral("home")));
    auto* workRow = child<SettingsRowView>(page, SettingsIds::calendarRow(QStringLiteral("work")));
    ASSERT_TRUE(homeRow && workRow);
    EXPECT_EQ(labelText(homeRow, ComponentIds::rowTitle), QStringLiteral("Home & Garden"));
    EXPECT_TRUE(homeRow->showsDivider());
    EXPECT_FALSE(workRow->showsDivider()) << "the very last row has no divider";
    // The events row has a divider while the list is shown beneath it. Once the list is hidden
    // further down, the row is the last one and must lose it.
    EXPECT_TRUE(child<SettingsRowView>(page, SettingsIds::calendarEventsRow)->showsDivider());

    auto* work = child<Switch>(page, SettingsIds::calendarSwitch(QStringLiteral("work")));
    ASSERT_NE(work, nullptr);
    work->setFocus(Qt::TabFocusReason);
    QTest::keyClick(work, Qt::Key_Space);
    settle();
    // The set holds the calendars switched off, so it gains work, while home stays out because its
    // switch is still on.
    EXPECT_EQ(calendarEvents().hiddenCalendarIds(), QSet<QString> { QStringLiteral("work") });
    // Looked up again because the change may have rebuilt the rows; the earlier pointer is not
    // used after the settle.
    work = child<Switch>(page, SettingsIds::calendarSwitch(QStringLiteral("work")));
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->isChecked());

    auto* events = child<Switch>(page, SettingsIds::calendarEventsSwitch);
    events->setFocus(Qt::TabFocusReason);
    QTest::keyClick(events, Qt::Key_Space);
    settle();
    EXPECT_FALSE(calendarEvents().showsEvents());
    // This is the list found at the start of the test, so the card has to hide and show that same
    // widget and not replace it.
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(child<SettingsRowView>(page, SettingsIds::calendarEventsRow)->showsDivider());

    openSettings->setFocus(Qt::TabFocusReason);
    // Connect was pressed with Space and this button with Return, so both keys are covered.
    QTest::keyClick(openSettings, Qt::Key_Return);
    EXPECT_EQ(calendarSettingsOpened, 1);
}

TEST_F(SettingsViewsTest, TheAccountSectionFollowsTheSignInState)
{
    click(row(SettingsSection::account));
    EXPECT_NE(page->findChild<QWidget*>(SettingsIds::signInButton), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>(SettingsIds::signOutButton), nullptr);

    // No row is clicked after signing in: the open section has to swap its contents by itself when
    // the account changes.
    signInAsAlice();
    settle();
    EXPECT_EQ(page->findChild<QWidget*>(SettingsIds::signInButton), nullptr);
    auto* name = child(page, SettingsIds::username);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->findChild<ThemedLabel*>(ComponentIds::rowTitle)->fullText(), QStringLiteral("Alice"));
    click(child(page, SettingsIds::signOutButton));
    // Signing out asks first, so the click must bring up the confirmation popup.
    EXPECT_EQ(world.shownPopup()->id(), AccountPopups::Id::signOutConfirmation);
}

TEST_F(SettingsHarness, TheKeysCardFadesFromItsPlaceholderToTheKeys)
{
    signInAsAlice();
    keys.keys = { { QUuid::createUuid(), QStringLiteral("Coral"), std::nullopt } };
    // Holds the answer back until release(), so that the view is built while the keys are still
    // awaited. The key has no picture address, which is why the view can do without an image
    // loader.
    keys.hold = true;
    auto model = models->makeKeys();
    KeysSettingsView view(*model, nullptr);
    view.show();
    const auto placeholder = view.findChildren<QWidget*>(SettingsIds::keysLoading);
    ASSERT_EQ(placeholder.size(), 1);
    // The parent is taken now because the placeholder may be gone once the keys arrive. The fade
    // runs on this container, which stays while its contents change.
    QWidget* rows = placeholder[0]->parentWidget();
    EXPECT_EQ(SnapshotTransition::runningOn(rows), nullptr);
    keys.release();
    settle();
    ASSERT_EQ(view.findChildren<QWidget*>(SettingsIds::keyRow).size(), 1);
    SnapshotTransition* fade = SnapshotTransition::runningOn(rows);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->animation()->duration(), 300);
}

TEST_F(SettingsHarness, TheAccountSwitchesComeOutOfTheirWaitWithAFade)
{
    signInAsAlice();
    notificationRepository.hold = true;
    auto model = models->makeNotifications();
    NotificationSettingsView view(*model);
    view.show();
    settle();
    auto* requests = child<Switch>(&view, SettingsIds::preferenceSwitch(0));
    ASSERT_NE(requests, nullptr);
    // The switch must already exist while the answer is held back, but disabled. The same widget
    // is enabled later and carries the fade itself, unlike the keys card, where the container
    // does.
    EXPECT_FALSE(requests->isEnabled()); // waiting for the account's settings
    notificationRepository.gate.open();
    settle();
    EXPECT_TRUE(requests->isEnabled());
    SnapshotTransition* fade = SnapshotTransition::runningOn(requests);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->animation()->duration(), 300);
}

TEST_F(SettingsHarness, ChoosingAnotherAvatarFadesTheRingOver)
{
    signInAsAlice();
    backend::NetworkHttpTransport network;
    QTemporaryDir cache;
    RemoteImageLoader images { network, { cache.path() } };
    auto model = models->makeEditProfilePicture();
    EditProfilePictureView view(*model, images);
    view.show();
    settle();
    const auto choices = view.findChildren<QAbstractButton*>(SettingsIds::avatarChoice);
    ASSERT_GE(choices.size(), 2);
    QWidget* grid = choices[0]->parentWidget();
    click(choices[1]);
    ASSERT_TRUE(choices[1]->isChecked());
    SnapshotTransition* fade = SnapshotTransition::runningOn(grid);
    ASSERT_NE(fade, nullptr);
    // Ends the first fade, so a transition found after the second click could come from that click
    // alone.
    fade->finish();
    click(choices[1]); // the same one again: nothing changes
    EXPECT_EQ(SnapshotTransition::runningOn(grid), nullptr);
}

TEST_F(SettingsHarness, TheUsernamePopupShowsTheRuleAndDisablesSaveForAShortName)
{
    signInAsAlice();
    auto model = models->makeEditUsername();
    EditUsernameView view(*model);
    view.show();
    settle();
    auto* field = child<TextInputView>(&view, SettingsIds::usernameField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Alice"));
    // Save is taken to be the last button among the view's children, so a button added after it
    // would break this lookup.
    auto* save = view.findChildren<ButtonView*>().last();
    EXPECT_TRUE(save->isEnabled());

    // Typing adds to what is there: without the clear the field would hold AliceAl, 7 characters
    // and within the limits of 3 to 20. Al alone has 2 and is refused.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Al"));
    settle();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(labelText(&view, SettingsIds::usernameMessage),
        QStringLiteral("Username must be between 3-20 characters"));
    // Return in the field must respect the same rule as the disabled button, so no availability
    // question may reach the user service.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(rig.users.calls.filter(QStringLiteral("isUsernameAvailable")).isEmpty());
}

} // namespace
} // namespace tarnwick::settingstest
