/*
 * Checks that a page and a popup can join the main window purely by being registered as routes. A
 * small notes feature supplies its own payload, model and view, and the fixture opens a real
 * window on whatever the routes hold. A click on the page presents a popup through the view
 * manager, the popup host builds its view from the matching route, and the model's dismissal
 * brings it down again. Routes must be filled before the window opens, because open() takes the
 * page and popup tables from them at that point.
 */
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/RemoteImageLoader.h"
#include "Tarnwick_Mac/Screens/Shell/ContentView.h"
#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"
#include "Tarnwick_Mac/Screens/Shell/PageView.h"
#include "Tarnwick_Mac/Screens/Shell/PopupHost.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Screens/Shell/SidebarRowView.h"
#include "Tarnwick_Mac/Screens/Shell/SidebarView.h"
#include "Tarnwick_Mac/Shell/AccountViewModel.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/testing/FakeAccountSource.h"
#include "Tarnwick_Mac/testing/FakeAccountTileNavigation.h"
#include "Tarnwick_Mac/testing/FakeWindowSeams.h"
#include "Tarnwick_Mac/tests/Shell/ShellTestSupport.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// A feature that exists only here: one page and one popup, each in its own types, added to the window
// through its registration alone.
namespace notes {

// Both the popup and its registration use this key; if they differed, the host would find no view
// for the popup and skip it.
inline constexpr QLatin1String noteRoute { "note" };

struct Note
{
    QString text;
    bool operator==(const Note&) const = default;
};

// The text is both the payload and part of the popup's id: "milk" gives "note-milk". Notes with
// different texts are therefore distinct popups in the queue.
AppPopup notePopup(const QString& text)
{
    return AppPopup::keyed(noteRoute, text, QStringLiteral("note"), SharedPayload::of(Note { text }));
}

// Keeps its own copy of the note but only a reference to the view manager, which must outlive it.
class NoteViewModel final : public QObject
{
public:
    NoteViewModel(Note note, ViewManager& viewManager)
        : m_note(std::move(note))
        , m_viewManager(viewManager)
    {
        // Lets the test find this model among the view's children without the view exposing it.
        setObjectName(QStringLiteral("noteModel"));
    }
    const QString& text() const { return m_note.text; }
    // Closes its popup, then still reads its own state: the popup goes only once this has returned.
    void done()
    {
        m_viewManager.dismissPopup();
        m_note.text += QStringLiteral(" (done)");
    }

private:
    Note m_note;
    ViewManager& m_viewManager;
};

// Reads the text once while being built, so later changes to the model's note don't reach the
// label.
class NoteView final : public QWidget
{
public:
    NoteView(NoteViewModel& model, QWidget* parent)
        : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(model.text(), this);
        label->setObjectName(QStringLiteral("noteText"));
        auto* done = new QPushButton(QStringLiteral("Done"), this);
        done->setObjectName(QStringLiteral("noteDone"));
        layout->addWidget(label);
        layout->addWidget(done);
        // With the model as receiver, Qt drops the connection when the model is destroyed, so a
        // late click can't reach a dead object.
        connect(done, &QPushButton::clicked, &model, &NoteViewModel::done);
    }
};

// Both factories capture the view manager by reference and run later, when the window needs a
// view, so the manager must outlive the routes and any window built from them.
void registerNotesRoutes(ScreenRoutes& routes, ViewManager& viewManager)
{
    routes.addPage(AppPage::friends, [&viewManager](QWidget* parent) {
        auto* open = new QPushButton(QStringLiteral("Open"), parent);
        open->setObjectName(QStringLiteral("openNote"));
        QObject::connect(open, &QPushButton::clicked, &viewManager,
            [&viewManager] { viewManager.present(notePopup(QStringLiteral("milk")), true); });
        return open;
    });
    routes.addPopup(noteRoute, [&viewManager](const AppPopup& popup, QWidget* parent) -> QWidget* {
        const Note* note = popup.payload<Note>();
        // Returning null tells the host that this popup can't be shown, and it goes on to the next
        // one. A popup can carry the right route and still lack a Note.
        if (!note)
            return nullptr;
        // Ties the model's lifetime to the view's: the model can be found beneath the view and
        // goes away together with it.
        return ScreenRoutes::owning<NoteView>(std::make_unique<NoteViewModel>(*note, viewManager), parent);
    });
}

} // namespace notes

// A start-up that finishes at once, so opening the window waits for no loading.
QCoro::Task<> noStartUp()
{
    co_return;
}

// The window is declared last and so is destroyed first, while the services it was given still
// exist. The same order keeps the clock and timers alive for the tick source, and the network for
// the image loader.
struct Routes : ::testing::Test
{
    Routes() { analytics.hub->startAnalyticsHub(); }

    // The page and popup tables are read here, so a route added after this call isn't part of what
    // this call hands over.
    void open(const ScreenRoutes& routes)
    {
        window = std::make_unique<MainWindow>(ContentView::Collaborators { views, accountModel, images, gate,
            sessions, ticks, timers, [] { return noStartUp(); }, routes.pageViews(), routes.isPageBuilt(),
            routes.popupViews(), {} });
        window->show();
        gate.setResolved(true);
    }
    PopupHost* host() const { return window->content()->popupHost(); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    test::RecordingHub analytics;
    QNetworkAccessManager network;
    QTemporaryDir cache;
    RemoteImageLoader images { network, { cache.path() } };
    ManualClock clock;
    ManualTimerFactory timers;
    TickSource ticks { clock, timers };
    ViewManager views { analytics.hub, timers };
    FakeAccountSource account { AccountSnapshot::signedOut() };
    FakeAccountTileNavigation navigation;
    AccountViewModel accountModel { account, navigation };
    FakeWindowGateState gate;
    FakeActiveSession sessions;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// Follows one note from registration to deletion, so each stage relies on the one before it.
TEST_F(Routes, AFeatureAddsAPageAndAPopupThroughItsRegistrationAlone)
{
    ScreenRoutes routes;
    notes::registerNotesRoutes(routes, views);
    EXPECT_TRUE(routes.hasPage(AppPage::friends));
    EXPECT_TRUE(routes.hasPopup(notes::noteRoute));
    open(routes);

    // The sidebar lists the page now that it has a view; the pages without one stay unlisted.
    SidebarView* sidebar = window->content()->sidebar();
    EXPECT_EQ(sidebar->listedPages(), std::vector<AppPage> { AppPage::friends });
    click(sidebar->row(AppPage::friends));
    EXPECT_EQ(views.currentPage(), AppPage::friends);
    PageView* page = window->content()->currentPageView();
    ASSERT_EQ(page, window->content()->pageView(AppPage::friends));
    auto* openNote = page->findChild<QPushButton*>(QStringLiteral("openNote"));
    ASSERT_NE(openNote, nullptr);

    // Its popup shows in the popup host with its payload, under its own screen name.
    click(openNote);
    ASSERT_TRUE(host()->shownPopup().has_value());
    EXPECT_EQ(host()->shownPopup()->id(), QStringLiteral("note-milk"));
    auto* text = host()->popupView()->findChild<QLabel*>(QStringLiteral("noteText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("milk"));
    EXPECT_TRUE(host()->isShowingSheet());
    // Only the last two entries are compared, so screens reported while the window opened don't
    // matter. The size check keeps the start index passed to mid() from going negative.
    const QStringList screens = analytics.screens();
    ASSERT_GE(screens.size(), 2);
    EXPECT_EQ(screens.mid(screens.size() - 2),
        (QStringList { QStringLiteral("friends/navigation"), QStringLiteral("note/popup") }));

    // The popup's model closes it in one call; the view and the model go once the event loop runs.
    QPointer<QWidget> view = host()->popupView();
    // A QPointer turns null when its object is deleted, so the final checks can test for deletion
    // without touching freed memory.
    QPointer<QObject> model = view->findChild<QObject*>(QStringLiteral("noteModel"));
    ASSERT_TRUE(model);
    click(view->findChild<QPushButton*>(QStringLiteral("noteDone")));
    QCoreApplication::processEvents();
    // processEvents() alone doesn't carry out deleteLater() requests made outside a running event
    // loop, so the deferred deletions are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(views.currentPopup().has_value());
    EXPECT_FALSE(host()->isVisible());
    EXPECT_FALSE(view);
    EXPECT_FALSE(model);
}

// Queues four popups, of which the second and fourth can be built. The unusable ones sit in front
// of each good one, so the skip is tested both from an empty host and after a dismissal.
TEST_F(Routes, APopupWithoutARouteIsSkippedAndTheQueueGoesOn)
{
    ScreenRoutes routes;
    notes::registerNotesRoutes(routes, views);
    open(routes);

    views.present(AppPopup::make(QStringLiteral("nowhere"), QStringLiteral("nowhere")));
    views.present(notes::notePopup(QStringLiteral("eggs")));
    // A note without its payload is not the route's: it is skipped too.
    views.present(AppPopup::keyed(notes::noteRoute, QStringLiteral("bare"), QStringLiteral("note")));
    views.present(notes::notePopup(QStringLiteral("tea")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(host()->shownPopup().has_value());
    EXPECT_EQ(host()->shownPopup()->id(), QStringLiteral("note-eggs"));

    // With "eggs" gone, the bare note is next in line; it yields no view, so "tea" has to come up
    // without a second dismissal.
    views.dismissPopup();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(host()->shownPopup().has_value());
    EXPECT_EQ(host()->shownPopup()->id(), QStringLiteral("note-tea"));
}

} // namespace tarnwick
