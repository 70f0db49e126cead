/*
 * Checks that a feature reaches the window through its registration alone, using a small notes
 * feature with one page and one popup. The routes hold the factories; the fixture's open() hands
 * their tables to the main window and the view manager, so registration comes first. From there a
 * click on the sidebar row changes the current page, the page's button asks its model to present a
 * popup, and the popup host builds that popup's view from the payload. Closing runs the other way,
 * from the popup's model through its handle, and finishes in the event loop.
 */
#include "BackendClient/NetworkHttpTransport.h"
#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Screens/Shell/ContentView.h"
#include "TarnwickApp/Screens/Shell/HeaderView.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/PageView.h"
#include "TarnwickApp/Screens/Shell/PopupHost.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/SidebarRowView.h"
#include "TarnwickApp/Screens/Shell/SidebarView.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/PageModels.h"
#include "TarnwickApp/Shell/PopupHandle.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"
#include "TarnwickApp/testing/FakeWindowSeams.h"
#include "TarnwickApp/tests/Shell/ShellTestSupport.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QLabel>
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

inline constexpr QLatin1String noteRoute { "note" };

// The payload type of the popup. The registered builder asks for exactly this type and builds
// nothing when the popup carries none.
struct Note
{
    QString text;
    bool operator==(const Note&) const = default;
};

// The route and the key together make the popup's id: the text milk gives note-milk. The third
// argument is the screen name that analytics records.
AppPopup notePopup(const QString& text)
{
    return AppPopup::keyed(noteRoute, text, QStringLiteral("note"), SharedPayload::of(Note { text }));
}

class NoteViewModel final : public QObject
{
public:
    NoteViewModel(Note note, PopupHandle popup)
        : m_note(std::move(note))
        , m_popup(popup)
    {
        // The name lets a test find the model with findChild, which works because the model hangs
        // below the view.
        setObjectName(QStringLiteral("noteModel"));
    }
    const QString& text() const { return m_note.text; }
    // Closes its popup, then still reads its own state: the popup goes only once this has returned.
    void done()
    {
        m_popup.close();
        m_note.text += QStringLiteral(" (done)");
    }

private:
    Note m_note;
    PopupHandle m_popup;
};

class NoteView final : public QWidget
{
public:
    // Copies the text into the label once, so a later change to the model does not reach the view.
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
        // The model is the receiver, so Qt drops the connection by itself if the model goes first.
        connect(done, &QPushButton::clicked, &model, &NoteViewModel::done);
    }
};

inline const AppPage notesPage { QStringLiteral("notes") };

// The page's long-lived model: what it has opened outlives its view being switched away from.
class NotesPageModel final : public QObject
{
public:
    // Keeps a reference, so the view manager has to outlive the page model.
    explicit NotesPageModel(ViewManager& viewManager)
        : m_viewManager(viewManager)
    { }
    int opened() const { return m_opened; }
    void openNote()
    {
        // Counted on the model and not on the view, so a test can tell a kept model from a new one
        // after the page was left.
        ++m_opened;
        m_viewManager.present(notePopup(QStringLiteral("milk")), true);
    }

private:
    ViewManager& m_viewManager;
    int m_opened = 0;
};

class NotesPageView final : public QPushButton
{
public:
    NotesPageView(NotesPageModel& model, QWidget* parent)
        : QPushButton(QStringLiteral("Open"), parent)
    {
        setObjectName(QStringLiteral("openNote"));
        connect(this, &QPushButton::clicked, &model, &NotesPageModel::openNote);
    }
};

// Counts the page models made, so a test sees the page keep its one.
void registerNotesRoutes(ScreenRoutes& routes, ViewManager& viewManager, int* pageModelsMade = nullptr)
{
    // The entry describes the page for the sidebar, the header and analytics; the factory after it
    // makes the model and is not run until the page is first shown.
    routes.addPage<NotesPageView, NotesPageModel>(
        { notesPage, { "Mac", "notes.title", "Notes" }, { "Mac", "notes.subtitle", "What to buy" },
            { ShellImage::Source::designIcon, QStringLiteral("Reading") }, QStringLiteral("notes_list"),
            SidebarPlace { SidebarGroup::social, 5 } },
        [&viewManager, pageModelsMade] {
            // The factory keeps the raw pointer, so the counter has to live for as long as a page
            // model can still be made. Null means nobody counts.
            if (pageModelsMade)
                ++*pageModelsMade;
            return std::make_unique<NotesPageModel>(viewManager);
        });
    // A null view tells the host that the popup is not this route's, and the queue moves on to the
    // next one.
    routes.addPopup(noteRoute, [&viewManager](const AppPopup& popup, QWidget* parent) -> QWidget* {
        const Note* note = popup.payload<Note>();
        if (!note)
            return nullptr;
        // The note is copied into the model, so the model does not depend on the popup's payload.
        // The view takes the model over, and both go together when the popup closes.
        return ScreenRoutes::owning<NoteView>(std::make_unique<NoteViewModel>(*note, viewManager), parent);
    });
}

} // namespace notes

// The co_return makes this a coroutine; without it the function would have no task to return.
QCoro::Task<> noStartUp()
{
    co_return;
}

// Member order matters: the window is declared last and so destroyed first, before the models,
// timers and image loader it was given. The tick source likewise follows the clock and timers it
// refers to.
struct Routes : ::testing::Test
{
    Routes() { analytics.hub->startAnalyticsHub(); }

    // Call this after the routes are registered. The gate is resolved last, once the window is
    // shown, and that takes the window from its loading state to the pages.
    void open(const ScreenRoutes& routes)
    {
        window = std::make_unique<MainWindow>(ContentView::Collaborators { views, accountModel, images, gate,
            sessions, ticks, timers, [] { return noStartUp(); }, routes.pageViews(), routes.pageTable(),
            routes.popupViews(), {} });
        views.setPageTable(routes.pageTable());
        window->show();
        gate.setResolved(true);
    }
    PopupHost* host() const { return window->content()->popupHost(); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    test::RecordingHub analytics;
    backend::NetworkHttpTransport network;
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

TEST_F(Routes, AFeatureAddsAPageAndAPopupThroughItsRegistrationAlone)
{
    int pageModelsMade = 0;
    auto pageModels = std::make_shared<PageModels>();
    // The test keeps its own share of the page models, so it can look up the kept model at the
    // end.
    ScreenRoutes routes(pageModels);
    notes::registerNotesRoutes(routes, views, &pageModelsMade);
    EXPECT_TRUE(routes.hasPage(notes::notesPage));
    EXPECT_TRUE(routes.hasPopup(notes::noteRoute));
    // Nothing is made before the page is first shown.
    EXPECT_EQ(pageModelsMade, 0);
    open(routes);
    // Home has no view here, so the window opens on the first page the sidebar lists.
    EXPECT_EQ(views.currentPage(), notes::notesPage);

    // The sidebar lists the page under the group it asked for, with its own title, icon and name.
    SidebarView* sidebar = window->content()->sidebar();
    EXPECT_EQ(sidebar->listedPages(), std::vector<AppPage> { notes::notesPage });
    ASSERT_NE(sidebar->row(notes::notesPage), nullptr);
    EXPECT_EQ(sidebar->row(notes::notesPage)->objectName(), QStringLiteral("sidebarRow-notes"));
    EXPECT_EQ(sidebar->row(notes::notesPage)->titleLabel()->fullText(), QStringLiteral("Notes"));
    EXPECT_NE(sidebar->findChild<QWidget*>(QStringLiteral("sidebarGroup-social")), nullptr);
    // The page is already current, so this click must neither leave it nor make a second model.
    click(sidebar->row(notes::notesPage));
    EXPECT_EQ(views.currentPage(), notes::notesPage);
    PageView* page = window->content()->currentPageView();
    ASSERT_EQ(page, window->content()->pageView(notes::notesPage));
    EXPECT_EQ(page->header()->title()->fullText(), QStringLiteral("Notes"));
    EXPECT_EQ(page->header()->subtitle()->fullText(), QStringLiteral("What to buy"));
    auto* openNote = page->findChild<QPushButton*>(QStringLiteral("openNote"));
    ASSERT_NE(openNote, nullptr);
    EXPECT_EQ(pageModelsMade, 1);

    // Its popup shows in the popup host with its payload, under its own screen name.
    click(openNote);
    ASSERT_TRUE(host()->shownPopup().has_value());
    EXPECT_EQ(host()->shownPopup()->id(), QStringLiteral("note-milk"));
    auto* text = host()->popupView()->findChild<QLabel*>(QStringLiteral("noteText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("milk"));
    EXPECT_TRUE(host()->isShowingSheet());
    const QStringList screens = analytics.screens();
    // Guards the mid() below, whose start would be negative with fewer than two screens. Earlier
    // entries are left out of the comparison.
    ASSERT_GE(screens.size(), 2);
    EXPECT_EQ(screens.mid(screens.size() - 2),
        (QStringList { QStringLiteral("notes_list/navigation"), QStringLiteral("note/popup") }));

    // The popup's model closes it in one call; the view and the model go once the event loop runs.
    QPointer<QWidget> view = host()->popupView();
    QPointer<QObject> model = view->findChild<QObject*>(QStringLiteral("noteModel"));
    ASSERT_TRUE(model);
    click(view->findChild<QPushButton*>(QStringLiteral("noteDone")));
    QCoreApplication::processEvents();
    // processEvents runs the queued close, but deleteLater requests need not be carried out by it,
    // so they are sent explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(views.currentPopup().has_value());
    EXPECT_FALSE(host()->isVisible());
    EXPECT_FALSE(view);
    EXPECT_FALSE(model);

    // Away and back: the page keeps its one model, which the routes' keeper holds.
    views.showPage(AppPage::home);
    click(sidebar->row(notes::notesPage));
    EXPECT_EQ(pageModelsMade, 1);
    auto* kept = dynamic_cast<notes::NotesPageModel*>(pageModels->find(notes::notesPage));
    ASSERT_NE(kept, nullptr);
    // A model made anew would say 0; the 1 is the click from before the page was left.
    EXPECT_EQ(kept->opened(), 1);
}

// The queue is nowhere, eggs, bare, tea. The first has no route and the third has no payload, so
// only eggs and tea may show, in that order.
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

    views.dismissPopup();
    // Bare comes up between eggs and tea and is skipped from the event loop, so the queue gets two
    // rounds to reach tea.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(host()->shownPopup().has_value());
    EXPECT_EQ(host()->shownPopup()->id(), QStringLiteral("note-tea"));
}

} // namespace tarnwick
