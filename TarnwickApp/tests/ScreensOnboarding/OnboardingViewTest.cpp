#include "TarnwickApp/Screens/Onboarding/OnboardingView.h"

#include "Platform/testing/FakeLoginItem.h"
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"
#include "TarnwickApp/Screens/Common/InstalledAppListIds.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingComponents.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingIds.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickApp/testing/SteppedTimerFactory.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/PlaceMotion.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

struct OnboardingScreenTest : ::testing::Test
{
    fakes::SampleWorld world;
    platform::testing::FakeLoginItem loginItem;
    bool accounts = true;
    // The mascot moves on the world's clock, unless motion is reduced.
    bool withMotion = false;
    bool reduce = false;
    // The mascot's frames, on the world's clock.
    fakes::SteppedTimerFactory frames { world.clock };
    int sessionsStarted = 0;
    QSize windowSize { 900, 760 };
    std::unique_ptr<OnboardingGroupPicker> distractions;
    std::unique_ptr<OnboardingGroupPicker> exceptions;
    std::unique_ptr<OpenAtLoginModel> openAtLogin;
    std::unique_ptr<OnboardingViewModel> model;
    std::unique_ptr<OnboardingView> view;

    void build()
    {
        view.reset();
        world.appGroups.load();
        const auto services = [this] {
            return OnboardingGroupPicker::Services { world.appGroups, world.clock,
                [](const QString& id) -> std::optional<GroupApp> {
                    if (id != QStringLiteral("slack"))
                        return std::nullopt;
                    return GroupApp { id, QStringLiteral("Slack") };
                },
                world.installedApps, {} };
        };
        distractions
            = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::distractions, services());
        exceptions
            = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, services());
        openAtLogin = std::make_unique<OpenAtLoginModel>(loginItem);
        model = std::make_unique<OnboardingViewModel>(OnboardingViewModel::Services { *world.account.service,
            world.hub, world.viewManager, world.settings, world.clock, *distractions, *exceptions });
        view = std::make_unique<OnboardingView>(
            OnboardingView::Collaborators { *model, *distractions, *exceptions, *openAtLogin,
                *world.account.service, world.installedApps, [this] { ++sessionsStarted; }, accounts,
                withMotion ? &world.clock : nullptr, [this] { return reduce; }, &frames });
        view->resize(windowSize);
        view->show();
    }

    template <typename T = QWidget> T* visible(const QString& name) const
    {
        for (T* widget : view->findChildren<T*>(name)) {
            if (widget->isVisibleTo(view.get()))
                return widget;
        }
        return nullptr;
    }
    QString text(const QString& name) const
    {
        auto* label = visible<ThemedLabel>(name);
        return label ? label->fullText() : QString();
    }
    void press(const QString& name)
    {
        // Lays out what the last step change built, as it is before anyone could click it.
        QCoreApplication::processEvents();
        auto* button = visible<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        ASSERT_TRUE(button->isEnabled()) << qPrintable(name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString buttonText(const QString& name) const
    {
        auto* button = visible<QAbstractButton>(name);
        return button ? button->text() : QString();
    }
};

TEST_F(OnboardingScreenTest, AWalkShowsEachStepsButtonsAndNotesAndEndsOnHome)
{
    build();
    // Welcome: no progress row, the hero texts, Return presses "Let's go".
    EXPECT_EQ(visible(OnboardingIds::progress), nullptr);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("WELCOME TO TARNWICK"));
    EXPECT_EQ(visible(OnboardingIds::back), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(model->state().step, OnboardingStep::account);

    EXPECT_NE(visible(OnboardingIds::progress), nullptr);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("STEP 1 · ACCOUNT"));
    EXPECT_EQ(buttonText(OnboardingIds::secondary), QStringLiteral("Continue without an account"));
    press(OnboardingIds::back);
    EXPECT_EQ(model->state().step, OnboardingStep::welcome);
    press(OnboardingIds::primary);
    press(OnboardingIds::secondary);
    press(OnboardingIds::primary);

    // Distractions: Skip beside a disabled Continue until something is picked, then the count.
    ASSERT_EQ(model->state().step, OnboardingStep::distractions);
    EXPECT_FALSE(visible<QAbstractButton>(OnboardingIds::primary)->isEnabled());
    EXPECT_EQ(buttonText(OnboardingIds::secondary), QStringLiteral("Skip"));
    EXPECT_TRUE(text(OnboardingIds::note).startsWith(QStringLiteral("Skip, and Distractions")));
    press(OnboardingIds::appChip + QStringLiteral("slack"));
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("1 picked"));
    auto* note = visible(OnboardingIds::note);
    EXPECT_EQ(SnapshotTransition::runningOn(note), nullptr); // the first count replaces the note at once
    auto* field = visible<QLineEdit>(OnboardingIds::websiteField);
    ASSERT_NE(field, nullptr);
    // Return in an empty field says what is wrong; typing clears it.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_NE(visible(OnboardingIds::websiteError), nullptr);
    QTest::keyClicks(field, QStringLiteral("Example.org/path"));
    EXPECT_EQ(visible(OnboardingIds::websiteError), nullptr);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_NE(visible(OnboardingIds::websiteChip + QStringLiteral("example.org")), nullptr);
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("2 picked"));
    // A later count rolls its digit only.
    SnapshotTransition* roll = SnapshotTransition::runningOn(note);
    ASSERT_NE(roll, nullptr);
    EXPECT_LT(roll->rolledIn().width(), note->width() / 4);
    press(OnboardingIds::primary);

    // Exceptions: one button, Skip until something is picked.
    ASSERT_EQ(model->state().step, OnboardingStep::exceptions);
    EXPECT_EQ(buttonText(OnboardingIds::primary), QStringLiteral("Skip"));
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    EXPECT_EQ(visible(OnboardingIds::appChip + QStringLiteral("slack")), nullptr);
    press(OnboardingIds::primary);

    ASSERT_EQ(model->state().step, OnboardingStep::notifications);
    EXPECT_EQ(visible(OnboardingIds::statusLine), nullptr);
    press(OnboardingIds::primary); // Turn on notifications
    ASSERT_EQ(model->state().step, OnboardingStep::openAtLogin);
    EXPECT_EQ(storedNotificationPermission(world.settings), NotificationPermission::allowed);

    EXPECT_EQ(visible(OnboardingIds::statusLine), nullptr);
    press(OnboardingIds::primary); // Open at login
    EXPECT_EQ(loginItem.current, platform::LoginItem::State::enabled);
    ASSERT_EQ(model->state().step, OnboardingStep::done);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("ALL SET"));

    press(OnboardingIds::primary); // Start my first session
    EXPECT_TRUE(model->state().isFinished);
    EXPECT_TRUE(world.settings.get(ShellSettings::hasCompletedOnboarding));
    EXPECT_EQ(sessionsStarted, 1);
    const AppGroup saved = distractions->targetGroup();
    EXPECT_EQ(saved.apps, (QList<GroupApp> { { QStringLiteral("slack"), QStringLiteral("Slack") } }));
    EXPECT_EQ(saved.websites, QStringList { QStringLiteral("example.org") });
}

TEST_F(OnboardingScreenTest, AQuitHalfWayStartsAgainAtWelcomeAndKeepsTheDistractionsPicked)
{
    build();
    press(OnboardingIds::primary);
    press(OnboardingIds::secondary);
    press(OnboardingIds::primary);
    ASSERT_EQ(model->state().step, OnboardingStep::distractions);
    press(OnboardingIds::appChip + QStringLiteral("slack"));
    press(OnboardingIds::primary);
    ASSERT_EQ(model->state().step, OnboardingStep::exceptions);

    // The program quits on the exceptions step and starts again.
    build();
    EXPECT_EQ(model->state().step, OnboardingStep::welcome);
    EXPECT_FALSE(model->state().isFinished);
    press(OnboardingIds::primary);
    press(OnboardingIds::secondary);
    press(OnboardingIds::primary);
    ASSERT_EQ(model->state().step, OnboardingStep::distractions);
    auto* slack = visible<OnboardingChip>(OnboardingIds::appChip + QStringLiteral("slack"));
    ASSERT_NE(slack, nullptr);
    EXPECT_TRUE(slack->isOn());
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("1 picked"));
    press(OnboardingIds::primary);

    // A distraction is not offered as an exception.
    ASSERT_EQ(model->state().step, OnboardingStep::exceptions);
    EXPECT_EQ(visible(OnboardingIds::appChip + QStringLiteral("slack")), nullptr);
    press(OnboardingIds::primary); // Skip
    press(OnboardingIds::secondary); // Not right now
    press(OnboardingIds::secondary); // Not right now
    ASSERT_EQ(model->state().step, OnboardingStep::done);
    press(OnboardingIds::secondary); // Go to Home

    const AnalyticsParameters done = world.analytics.lastEvent(QStringLiteral("onboarding_completed"));
    EXPECT_EQ(done.value(QStringLiteral("did_setup_app_group")).text(), QStringLiteral("true"));
    EXPECT_EQ(distractions->targetGroup().apps,
        (QList<GroupApp> { { QStringLiteral("slack"), QStringLiteral("Slack") } }));
    EXPECT_TRUE(exceptions->targetGroup().apps.isEmpty());
}

TEST_F(OnboardingScreenTest, OtherAppOpensTheSearchableListOfInstalledApps)
{
    world.installedApps.apps = { { QStringLiteral("org.example.Game"), QStringLiteral("Game Night") },
        { QStringLiteral("org.gnome.Maps"), QStringLiteral("Maps") } };
    // The smallest window: the list opens below the fold and the page brings it into view.
    windowSize = QSize(720, 480);
    build();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    while (model->state().step < OnboardingStep::distractions)
        model->advanceStep();
    EXPECT_EQ(visible(OnboardingIds::appList), nullptr);
    press(OnboardingIds::otherApp);
    QWidget* list = visible(OnboardingIds::appList);
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();
    auto* area = view->findChild<QScrollArea*>();
    const QRect shown(list->mapTo(area->viewport(), QPoint()), list->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown)) << shown.y() << "+" << shown.height();
    auto* search = visible<TextInputView>(InstalledAppListIds::search);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->lineEdit()->hasFocus());
    QTest::keyClicks(search->lineEdit(), QStringLiteral("game"));
    QCoreApplication::processEvents();
    QList<QAbstractButton*> rows;
    for (auto* row : view->findChildren<QAbstractButton*>(InstalledAppListIds::row)) {
        if (row->isVisibleTo(view.get()))
            rows.append(row);
    }
    ASSERT_EQ(rows.size(), 1);
    // Return in the search stays there; the step does not move on.
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(model->state().step, OnboardingStep::distractions);

    QTest::mouseClick(rows.front(), Qt::LeftButton);
    auto* chip = visible<OnboardingChip>(OnboardingIds::appChip + QStringLiteral("org.example.Game"));
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->isOn());
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("1 picked"));

    // Escape closes the list and leaves the focus on the chip that opened it.
    QTest::keyClick(search->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(visible(OnboardingIds::appList), nullptr);
    EXPECT_TRUE(visible<QAbstractButton>(OnboardingIds::otherApp)->hasFocus());
}

// Every step at a roomy window and at the smallest one, in both languages: each button is as wide as its
// text needs, and the step's content fits the width.
TEST_F(OnboardingScreenTest, NoButtonTextIsCutOnAnyStepInEitherLanguage)
{
    for (const AppLanguage language : { AppLanguage::en, AppLanguage::esLatin }) {
        setCurrentLanguage(language);
        for (const QSize size : { QSize(900, 760), QSize(720, 480) }) {
            windowSize = size;
            build();
            while (true) {
                QCoreApplication::processEvents();
                const OnboardingStep step = model->state().step;
                for (ButtonView* button : view->findChildren<ButtonView*>()) {
                    if (!button->isVisibleTo(view.get()) || button->objectName().isEmpty())
                        continue;
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << qPrintable(button->text()) << " on step " << int(step) << " at " << size.width()
                        << "x" << size.height();
                }
                if (step == OnboardingStep::done)
                    break;
                model->advanceStep();
            }
        }
    }
    setCurrentLanguage(AppLanguage::en);
}

// At a roomy window no step scrolls; at the smallest one only the steps with more than fits do, the
// first and last pages fit, and the column stands in the same place on every step.
TEST_F(OnboardingScreenTest, ThePageScrollsOnlyWhenItMustAndItsColumnStaysPut)
{
    // The program's first window (1100 by 720, less its menu bar), a tall one and the smallest.
    for (const QSize size : { QSize(1100, 698), QSize(960, 860), QSize(720, 480) }) {
        windowSize = size;
        build();
        auto* area = view->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        std::optional<int> columnX;
        while (true) {
            QCoreApplication::processEvents();
            const OnboardingStep step = model->state().step;
            const bool scrolls = area->verticalScrollBar()->maximum() > 0;
            const bool hero = step == OnboardingStep::welcome || step == OnboardingStep::done;
            if (size.height() > 800 || hero) {
                EXPECT_FALSE(scrolls) << int(step) << " at " << size.height();
            }
            const int x = view->findChild<QWidget*>(OnboardingIds::body)->mapTo(view.get(), QPoint()).x();
            if (!columnX)
                columnX = x;
            EXPECT_EQ(x, *columnX) << int(step) << " at " << size.height();
            if (step == OnboardingStep::done)
                break;
            model->advanceStep();
        }
    }
}

// Each row of a feature card is as tall as its texts: no room opens between a title and its message.
TEST_F(OnboardingScreenTest, FeatureCardsSpaceTheirRowsEvenly)
{
    windowSize = QSize(960, 860);
    build();
    for (const OnboardingStep step : { OnboardingStep::account, OnboardingStep::howItWorks,
             OnboardingStep::notifications, OnboardingStep::openAtLogin }) {
        while (model->state().step < step)
            model->advanceStep();
        QCoreApplication::processEvents();
        QWidget* body = view->findChild<QWidget*>(OnboardingIds::body);
        int labels = 0;
        for (ThemedLabel* label : body->findChildren<ThemedLabel*>()) {
            if (!label->isVisibleTo(view.get()) || !label->wordWrap())
                continue;
            ++labels;
            EXPECT_EQ(label->height(), label->heightForWidth(label->width()))
                << qPrintable(label->fullText()) << " on step " << int(step);
        }
        EXPECT_GE(labels, 5) << int(step);
    }
}

TEST_F(OnboardingScreenTest, StatusLinesFollowTheAnswerAndTheDesktop)
{
    struct Case
    {
        OnboardingStep step;
        NotificationPermission notifications;
        platform::LoginItem::State login;
        bool shown;
        bool isOn;
        const char* primary;
    };
    const Case cases[] {
        { OnboardingStep::notifications, NotificationPermission::denied, {}, true, false, "Continue" },
        { OnboardingStep::notifications, NotificationPermission::allowed, {}, true, true, "Continue" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::enabled, true, true, "Continue" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::unknown, true, false,
            "Open at login" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::disabled, false, false,
            "Open at login" },
    };
    for (const Case& c : cases) {
        storeNotificationPermission(world.settings, c.notifications);
        loginItem.current = c.login;
        world.settings.set(ShellSettings::hasCompletedOnboarding, false);
        build();
        while (model->state().step < c.step)
            model->advanceStep();
        auto* line = visible<OnboardingStatusLine>(OnboardingIds::statusLine);
        EXPECT_EQ(line != nullptr, c.shown) << int(c.step) << int(c.login);
        if (line) {
            EXPECT_EQ(line->isOn(), c.isOn) << int(c.step) << int(c.login);
        }
        EXPECT_EQ(buttonText(OnboardingIds::primary), QString::fromUtf8(c.primary)) << int(c.step);
    }
}

TEST_F(OnboardingScreenTest, WithoutAccountsNobodyIsAskedToSignIn)
{
    accounts = false;
    build();
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    press(OnboardingIds::primary);
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    EXPECT_EQ(buttonText(OnboardingIds::primary), QStringLiteral("Continue"));
    EXPECT_EQ(text(OnboardingIds::note).trimmed(), QString());
}

// The seconds the mascot reads off the world's clock.
double mascotSeconds(const fakes::SampleWorld& world)
{
    return double(world.clock.now().toMSecsSinceEpoch()) / 1000.0;
}

TEST_F(OnboardingScreenTest, TheMascotLeansIntoStepChangesFloatsOnTheHeroPagesAndRestsWhileHidden)
{
    withMotion = true;
    build();
    auto* mascot = view->findChild<OnboardingMascotView*>();
    ASSERT_NE(mascot, nullptr);
    const OnboardingMascotPose standing { 1, 1, 0 };

    // Welcome floats, standing upright.
    EXPECT_TRUE(mascot->isDrawingFrames());
    EXPECT_EQ(mascot->pose(), standing);
    world.clock.advance(0.4);
    EXPECT_DOUBLE_EQ(mascot->floatOffset(), OnboardingMascotMotion::floatOffset(mascotSeconds(world)));
    EXPECT_NE(mascot->floatOffset(), 0.0);

    // Forwards: it squashes and leans back against the way, then springs upright; no float on a
    // numbered step, and no frames once it rests.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_EQ(model->state().step, OnboardingStep::account);
    world.clock.advance(0.06);
    EXPECT_LT(mascot->pose().tilt, 0.0);
    EXPECT_GT(mascot->pose().tilt, -OnboardingMascotMotion::leanDegrees);
    EXPECT_LT(mascot->pose().squash, 1.0);
    world.clock.advance(0.06);
    EXPECT_NEAR(mascot->pose().tilt, -OnboardingMascotMotion::leanDegrees, 1e-9);
    EXPECT_NEAR(mascot->pose().squash, 0.9, 1e-9);
    EXPECT_EQ(mascot->floatOffset(), 0.0);
    frames.advance(0.02);
    EXPECT_TRUE(mascot->isDrawingFrames());
    frames.advance(OnboardingMascotMotion::settleSeconds);
    EXPECT_FALSE(mascot->isDrawingFrames());
    EXPECT_EQ(mascot->pose(), standing);

    // Back: the lean goes the other way.
    press(OnboardingIds::back);
    world.clock.advance(0.12);
    EXPECT_NEAR(mascot->pose().tilt, OnboardingMascotMotion::leanDegrees, 1e-9);

    // Hidden, nothing is drawn; shown again on welcome, it floats again.
    view->hide();
    EXPECT_FALSE(mascot->isDrawingFrames());
    view->show();
    EXPECT_TRUE(mascot->isDrawingFrames());
}

// The parts of a widget its paint events cover.
class OnboardingPaintLog final : public QObject
{
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

TEST_F(OnboardingScreenTest, TheFloatRepaintsOnlyAroundTheMascotAFewTimesASecondAndStopsWhileHidden)
{
    withMotion = true;
    build();
    auto* mascot = view->findChild<OnboardingMascotView*>();
    auto* backdrop = view->findChild<OnboardingBackground*>();
    ASSERT_NE(mascot, nullptr);
    ASSERT_NE(backdrop, nullptr);
    // Shown, laid out and drawn whole once.
    frames.advance(1.0);
    ASSERT_EQ(frames.activeCount(), 1);
    // On the float's slower beat, not every display frame.
    EXPECT_EQ(mascot->frameInterval() % OnboardingMascotView::floatFrameMs, 0);

    // About one swing down and up: the page behind repaints only a band around the mascot, once per
    // pixel it moves, never the whole page or stage.
    OnboardingPaintLog log;
    backdrop->installEventFilter(&log);
    frames.advance(3.5);
    const QRect stage(mascot->mapTo(backdrop, QPoint()), mascot->size());
    EXPECT_GE(log.rects.size(), 10u);
    EXPECT_LT(log.rects.size(), size_t(3.5 * 1000 / OnboardingMascotView::floatFrameMs));
    for (const QRect& part : log.rects) {
        EXPECT_TRUE(stage.contains(part))
            << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
        EXPECT_LT(part.height(), stage.height());
    }

    // Hidden: no frame timer and nothing drawn; shown again, it floats on.
    log.rects.clear();
    view->hide();
    EXPECT_EQ(frames.activeCount(), 0);
    frames.advance(1.0);
    EXPECT_TRUE(log.rects.empty());
    view->show();
    EXPECT_EQ(frames.activeCount(), 1);
    backdrop->removeEventFilter(&log);

    // Motion turned off mid-float: no more frames.
    reduce = true;
    Q_EMIT MotionPreference::instance().reducedMotionChanged(true);
    EXPECT_EQ(frames.activeCount(), 0);
}

TEST_F(OnboardingScreenTest, TheMascotSitsDownOnTheClosingPageAndWithReducedMotionOnlyThat)
{
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        withMotion = true;
        reduce = reduced;
        build();
        auto* mascot = view->findChild<OnboardingMascotView*>();
        ASSERT_NE(mascot, nullptr);
        while (model->state().step < OnboardingStep::openAtLogin)
            model->advanceStep();
        world.clock.advance(OnboardingMascotMotion::settleSeconds);
        model->advanceStep();
        ASSERT_EQ(model->state().step, OnboardingStep::done);
        if (reduced) {
            // At once, without leaning, floating or drawing frames.
            EXPECT_EQ(mascot->pose(), (OnboardingMascotPose { 0, 1, 0 }));
            EXPECT_FALSE(mascot->isDrawingFrames());
            EXPECT_EQ(mascot->floatOffset(), 0.0);
            continue;
        }
        EXPECT_EQ(mascot->pose().lift, 1.0); // the lean comes first
        world.clock.advance(0.5 + 0.14);
        EXPECT_NEAR(mascot->pose().lift, 0.0, 1e-9);
        EXPECT_NEAR(mascot->pose().squash, 0.86, 1e-9);
        world.clock.advance(OnboardingMascotMotion::settleSeconds);
        EXPECT_EQ(mascot->pose(), (OnboardingMascotPose { 0, 1, 0 }));
        EXPECT_TRUE(mascot->isDrawingFrames()); // the closing page still floats

        // Back from there it stands up again.
        model->stepBack();
        world.clock.advance(OnboardingMascotMotion::settleSeconds);
        EXPECT_EQ(mascot->pose().lift, 1.0);
    }
}

TEST_F(OnboardingScreenTest, FeatureIconsSitOnALightDisc)
{
    build();
    int onDiscs = 0;
    for (ThemeIconView* icon : view->findChildren<ThemeIconView*>())
        onDiscs += icon->backdrop().has_value() ? 1 : 0;
    EXPECT_GE(onDiscs, 2);
}

TEST_F(OnboardingScreenTest, StepChangesSlideTheTextsAndBodyInFromTheSideMovedTowards)
{
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        MotionPreference::instance().setReducedMotion(reduced);
        build();
        QCoreApplication::processEvents();
        QWidget* texts = visible(OnboardingIds::title)->parentWidget();
        QWidget* body = view->findChild<QWidget*>(OnboardingIds::body);
        ASSERT_TRUE(texts && body);
        EXPECT_EQ(SnapshotTransition::runningOn(texts), nullptr); // the first step just stands

        model->advanceStep();
        for (QWidget* part : { texts, body }) {
            SnapshotTransition* slide = SnapshotTransition::runningOn(part);
            ASSERT_NE(slide, nullptr);
            EXPECT_DOUBLE_EQ(slide->pictureOffset(), reduced ? 0.0 : 36.0); // from the right, going on
            EXPECT_DOUBLE_EQ(slide->leavingOpacity(), 1.0);
            slide->animation()->setCurrentTime(slide->animation()->duration());
            EXPECT_EQ(SnapshotTransition::runningOn(part), nullptr);
        }
        // The action band's buttons cross-fade, the progress row fades in on the first numbered step.
        QWidget* band = visible<QAbstractButton>(OnboardingIds::primary)->parentWidget();
        while (band && !SnapshotTransition::runningOn(band))
            band = band->parentWidget();
        ASSERT_NE(band, nullptr);
        EXPECT_DOUBLE_EQ(SnapshotTransition::runningOn(band)->pictureOpacity(), 1.0);
        auto* progress = view->findChild<OnboardingProgressView*>();
        ASSERT_TRUE(progress->opacity().isRunning());
        EXPECT_DOUBLE_EQ(progress->opacity().value(), 0.0);
        model->stepBack();
        SnapshotTransition* back = SnapshotTransition::runningOn(texts);
        ASSERT_NE(back, nullptr);
        EXPECT_DOUBLE_EQ(back->pictureOffset(), reduced ? 0.0 : -36.0); // from the left, going back
        // The window closing mid-way leaves the step standing.
        view->hide();
        EXPECT_EQ(SnapshotTransition::runningOn(texts), nullptr);
    }
    MotionPreference::instance().setReducedMotion(false);
}

TEST_F(OnboardingScreenTest, TheHeaderTurnsIntoARowAndTheProgressRowFadesOutOnTheLastPage)
{
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        MotionPreference::instance().setReducedMotion(reduced);
        // A window too short to keep the progress row's room on the first page: the mascot's place there
        // is higher than where a step's header starts.
        windowSize = { 900, 700 };
        build();
        QCoreApplication::processEvents();
        auto* mascot = view->findChild<OnboardingMascotView*>();
        auto* place = view->findChild<PlaceMotion*>();
        auto* progress = view->findChild<OnboardingProgressView*>();
        ASSERT_TRUE(mascot && place && progress);
        const QPoint heroPlace = mascot->mapTo(view.get(), QPoint());

        // The mascot leaves the first page's column from where it stood, for its place in the row.
        model->advanceStep();
        ASSERT_TRUE(place->remaining().isRunning());
        EXPECT_EQ(place->remaining().animation()->duration(),
            reduced ? 200 : qRound(MotionValue::springSettleSeconds({ 0.55, 0.86 }) * 1000));
        EXPECT_EQ(mascot->mapTo(view.get(), QPoint()), heroPlace);
        place->remaining().animation()->setCurrentTime(100);
        EXPECT_NE(mascot->mapTo(view.get(), QPoint()), heroPlace);
        // Still above where the header now starts, it is not cut off, and it passes in front of the
        // header, whose texts slide in.
        EXPECT_EQ(mascot->visibleRegion(), QRegion(mascot->rect()));
        QWidget* header = visible(OnboardingIds::title)->parentWidget()->parentWidget();
        const QObjectList stacked = mascot->parentWidget()->children();
        ASSERT_EQ(header->parentWidget(), mascot->parentWidget());
        EXPECT_GT(stacked.indexOf(mascot), stacked.indexOf(header));
        place->remaining().finish();
        mascot->stageEdge().finish();
        QCoreApplication::processEvents();
        QWidget* texts = visible(OnboardingIds::title)->parentWidget();
        // Beside the texts now, centred on them.
        const QRect mascotShown(mascot->mapTo(view.get(), QPoint()), mascot->size());
        const QRect textsShown(texts->mapTo(view.get(), QPoint()), texts->size());
        EXPECT_LT(mascotShown.right(), textsShown.left());
        EXPECT_NEAR(mascotShown.center().y(), textsShown.center().y(), 1);
        EXPECT_TRUE(place->shift().isNull());

        // A sign-in finishing on this step fades its texts and buttons into the signed-in ones (the same
        // fade under reduced motion; the world stays signed in for the second pass).
        if (!reduced) {
            world.account.signInAs(fakes::bobId);
            ASSERT_EQ(text(OnboardingIds::title), QStringLiteral("You're signed in"));
            SnapshotTransition* signedIn = SnapshotTransition::runningOn(texts);
            ASSERT_NE(signedIn, nullptr);
            EXPECT_EQ(signedIn->animation()->duration(), 200);
            EXPECT_DOUBLE_EQ(signedIn->pictureOpacity(), 1.0);
        }

        // The row fades out on the last page, keeping its room, and is gone once faded.
        while (model->state().step != OnboardingStep::openAtLogin)
            model->advanceStep();
        // The buttons of the steps passed, not yet deleted, do not widen the band beyond the column.
        QWidget* band = visible(OnboardingIds::back)->parentWidget()->parentWidget();
        EXPECT_EQ(band->maximumWidth(), texts->parentWidget()->maximumWidth());
        progress->opacity().finish();
        model->advanceStep();
        ASSERT_EQ(model->state().step, OnboardingStep::done);
        EXPECT_TRUE(progress->isVisible());
        ASSERT_TRUE(progress->opacity().isRunning());
        EXPECT_EQ(progress->opacity().animation()->duration(), reduced ? 200 : 350);
        EXPECT_DOUBLE_EQ(progress->opacity().value(), 1.0);
        progress->opacity().animation()->setCurrentTime(progress->opacity().animation()->duration());
        EXPECT_FALSE(progress->isVisible());
        // Going back brings it in again from nothing.
        model->stepBack();
        EXPECT_TRUE(progress->isVisible());
        EXPECT_DOUBLE_EQ(progress->opacity().value(), 0.0);
        ASSERT_TRUE(progress->opacity().isRunning());
        view->hide(); // the window closing mid-way leaves it shown
        EXPECT_DOUBLE_EQ(progress->opacity().value(), 1.0);
    }
    MotionPreference::instance().setReducedMotion(false);
}

TEST(OnboardingMotion, TheProgressRowTheMascotsStageAndAChipMoveToTheirNewStateAndFadeUnderReducedMotion)
{
    for (const bool reduced : { false, true }) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        MotionPreference::instance().setReducedMotion(reduced);
        OnboardingProgressView row;
        row.resize(560, 60);
        row.show();
        row.setCurrent(OnboardingStep::account);
        row.position().finish();
        EXPECT_DOUBLE_EQ(row.position().value(), 0.0);
        // The next step: the row moves from the first dot to the second, not at once.
        row.setCurrent(OnboardingStep::howItWorks);
        ASSERT_TRUE(row.position().isRunning());
        EXPECT_EQ(row.position().animation()->duration(),
            reduced ? 200 : qRound(MotionValue::springSettleSeconds({ 0.55, 0.86 }) * 1000));
        row.position().animation()->setCurrentTime(100);
        EXPECT_GT(row.position().value(), 0.0);
        EXPECT_LT(row.position().value(), 1.0);
        row.hide(); // the window closing mid-way leaves the row on its step
        EXPECT_DOUBLE_EQ(row.position().value(), 1.0);

        // The mascot's stage shrinks from the first page's to a step's with the step change.
        OnboardingMascotView mascot;
        mascot.show();
        const int heroEdge = mascot.sizeHint().width();
        mascot.setHero(false);
        ASSERT_TRUE(mascot.stageEdge().isRunning());
        EXPECT_EQ(mascot.sizeHint().width(), heroEdge);
        mascot.stageEdge().animation()->setCurrentTime(100);
        EXPECT_LT(mascot.sizeHint().width(), heroEdge);
        mascot.stageEdge().finish();
        EXPECT_EQ(mascot.sizeHint().width(), 84);

        OnboardingChip chip(QStringLiteral("Slack"), false);
        chip.show();
        const int offWidth = chip.sizeHint().width();
        chip.setOn(true);
        ASSERT_TRUE(chip.onness().isRunning());
        EXPECT_DOUBLE_EQ(chip.onness().value(), 0.0);
        chip.onness().finish();
        EXPECT_DOUBLE_EQ(chip.onness().value(), 1.0);
        EXPECT_EQ(chip.sizeHint().width(), offWidth + 16); // room for the check mark
        chip.setOn(false);
        chip.onness().finish();
        EXPECT_EQ(chip.sizeHint().width(), offWidth);
    }
    MotionPreference::instance().setReducedMotion(false);
}

} // namespace
} // namespace tarnwick::test
