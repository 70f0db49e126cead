#include "TarnwickApp/Screens/Shell/ContentView.h"

#include "TarnwickApp/Screens/Shell/EntryLoadingView.h"
#include "TarnwickApp/Screens/Shell/HeaderView.h"
#include "TarnwickApp/Screens/Shell/PageView.h"
#include "TarnwickApp/Screens/Shell/PopupHost.h"
#include "TarnwickApp/Screens/Shell/SessionPillButton.h"
#include "TarnwickApp/Screens/Shell/SessionPillButtonStyle.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Screens/Shell/ShellImageResource.h"
#include "TarnwickApp/Screens/Shell/SidebarView.h"
#include "TarnwickApp/Shell/PageTable.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickDesign/Components/NoticeLineView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace tarnwick {
namespace {

constexpr int kSidebarMinWidth = 210;
constexpr int kSidebarIdealWidth = 230;
constexpr int kSidebarMaxWidth = 280;

HeaderView::Content headerFor(const PageHeaderData& data)
{
    return { data.title, data.subtitle, shellImageResource(data.icon) };
}

} // namespace

ContentView::ContentView(Collaborators collaborators, QWidget* parent)
    : QWidget(parent)
    , m_c(std::move(collaborators))
    , m_pageTable(m_c.pageTable ? m_c.pageTable : std::make_shared<const PageTable>())
    , m_model(std::make_unique<MainWindowViewModel>(
          MainWindowViewModel::Collaborators { m_c.viewManager, m_c.gate, m_c.sessions, m_c.ticks, m_c.timers,
              m_c.startUp, bool(m_c.onboarding), m_c.store, m_c.bridge }))
{
    setObjectName(QStringLiteral("contentView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_gateStack = new QStackedWidget(this);
    layout->addWidget(m_gateStack);

    m_working = static_cast<QSplitter*>(buildWorkingWindow());
    m_gateStack->addWidget(m_working);

    // The popups sit above the gate, so one can show over the loading view as well.
    m_popupHost = new PopupHost(m_c.viewManager, m_c.popups, this);

    connect(&m_c.viewManager, &ViewManager::currentPageChanged, this, &ContentView::showCurrentPage);
    connect(&m_c.viewManager, &ViewManager::currentSettingsSectionChanged, this,
        &ContentView::updateSettingsHeader);
    connect(m_model.get(), &MainWindowViewModel::stateChanged, this, &ContentView::render);
    render(m_model->state());
}

ContentView::~ContentView() = default;

QWidget* ContentView::buildWorkingWindow()
{
    auto* split = new QSplitter(Qt::Horizontal, m_gateStack);
    split->setObjectName(QStringLiteral("splitView"));
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);

    m_sidebar = new SidebarView(m_c.viewManager, m_c.accountViewModel, m_c.images, *m_pageTable, split);
    m_sidebar->setMinimumWidth(kSidebarMinWidth);
    m_sidebar->setMaximumWidth(kSidebarMaxWidth);
    split->addWidget(m_sidebar);

    m_detail = new QWidget(split);
    m_detail->setObjectName(QStringLiteral("detailColumn"));
    auto* detailLayout = new QVBoxLayout(m_detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(m_detail);
    detailLayout->addWidget(m_pages);
    // Under the pages, so the header and the pill keep their place while they show.
    m_storeNotice = new NoticeLineView(ShellIds::storeNoticeLine, ShellIds::storeNotice, m_detail);
    detailLayout->addWidget(m_storeNotice);
    m_bridgeWarning
        = new NoticeLineView(ShellIds::browserBridgeWarning, ShellIds::browserBridgeWarningText, m_detail);
    detailLayout->addWidget(m_bridgeWarning);
    split->addWidget(m_detail);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({ kSidebarIdealWidth, 10 * kSidebarIdealWidth });

    // The session pill floats at the trailing end of the page header, where a toolbar's primary
    // action sits.
    m_pill = new SessionPillButton(m_detail);
    connect(m_pill, &SessionPillButton::clicked, m_model.get(), &MainWindowViewModel::pillClicked);
    m_detail->installEventFilter(this);
    m_pill->installEventFilter(this);
    return split;
}

PageView* ContentView::pageView(const AppPage& page) const
{
    const auto it = m_pageViews.find(page);
    return it == m_pageViews.end() ? nullptr : it->second;
}

PageView* ContentView::currentPageView() const
{
    return qobject_cast<PageView*>(m_pages->currentWidget());
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->windowShown();
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_detail && event->type() == QEvent::Resize)
        placePill();
    // The pill's timer reads the shared tick only while the pill is on screen.
    if (watched == m_pill && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_model->setPillShown(event->type() == QEvent::Show);
    return QWidget::eventFilter(watched, event);
}

void ContentView::render(const MainWindowViewModel::State& state)
{
    if (m_pill->render(state.pill))
        placePill();
    m_storeNotice->setText(state.storeNotice);
    m_bridgeWarning->setText(state.bridgeWarning);

    Gate next = state.gate;
    if (next == Gate::onboarding && !m_onboarding) {
        m_onboarding = m_c.onboarding(m_gateStack);
        if (m_onboarding)
            m_gateStack->addWidget(m_onboarding);
    }
    // An onboarding provider that builds nothing leaves the working window.
    if (next == Gate::onboarding && !m_onboarding)
        next = Gate::working;
    // The state also changes with every tick of the pill's timer; the gate is switched only when it moves.
    if (m_gateStateShown && next == m_gateState)
        return;
    // The onboarding and the working window fade into each other; the first gate shows at once, and so
    // does one that changes before the window is first on screen: there is nothing on screen to fade from.
    const QWindow* handle = window()->windowHandle();
    const bool onScreen = handle && handle->isExposed();
    const QPixmap before
        = m_gateStateShown && onScreen ? SnapshotTransition::snapshot(m_gateStack) : QPixmap();
    m_gateStateShown = true;
    m_gateState = next;
    switch (next) {
    case Gate::loading:
        if (!m_loading) {
            m_loading = new EntryLoadingView(m_gateStack);
            m_loading->setObjectName(QStringLiteral("entryLoading"));
            m_gateStack->addWidget(m_loading);
        }
        m_gateStack->setCurrentWidget(m_loading);
        break;
    case Gate::onboarding:
        m_gateStack->setCurrentWidget(m_onboarding);
        break;
    case Gate::working:
        showCurrentPage();
        m_gateStack->setCurrentWidget(m_working);
        break;
    }
    SnapshotTransition::crossFade(m_gateStack, before);
}

void ContentView::showCurrentPage()
{
    const AppPage page = m_c.viewManager.currentPage();
    PageView* frame = pageView(page);
    if (!frame) {
        const PageHeaderData header = m_pageTable->header(page, m_c.viewManager.currentSettingsSection());
        QWidget* content = m_c.pages ? m_c.pages(page, nullptr) : nullptr;
        if (!content) {
            // A page without a view of its own shows its title as plain text under its header.
            content = new ThemedLabel(header.title, FontStyleToken::bodyDefault,
                TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap);
            content->setObjectName(QStringLiteral("pagePlaceholder"));
        }
        frame = new PageView(headerFor(header), content, m_pages);
        frame->setObjectName(QStringLiteral("page-") + toString(page));
        m_pageViews.emplace(page, frame);
        m_pages->addWidget(frame);
    }
    if (page == AppPage::settings)
        updateSettingsHeader();
    const bool changed = m_pages->currentWidget() != frame;
    m_pages->setCurrentWidget(frame);
    placePill();
    // The new page fades in while rising into place; the old one is gone at once.
    if (changed)
        SnapshotTransition::enter(
            frame, ThemeEnvironment::themeFor(frame).colour(TARNWICK_COLOUR(ds.bg.canvas)));
}

void ContentView::updateSettingsHeader()
{
    // The settings header names the section on show.
    PageView* frame = pageView(AppPage::settings);
    if (!frame || !frame->header())
        return;
    const PageHeaderData data
        = m_pageTable->header(AppPage::settings, m_c.viewManager.currentSettingsSection());
    frame->header()->subtitle()->setSource(data.subtitle);
}

void ContentView::placePill()
{
    if (!m_pill || !m_detail)
        return;
    m_pill->adjustSize();
    const QSize size = m_pill->sizeHint();
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Its capsule lines up with the header's trailing padding; the rest of its box is shadow room.
    const int reach = (size.height() - qRound(SessionPillButtonStyle::height)) / 2;
    const int x = m_detail->width() - qRound(theme.padding.xxxl) - size.width() + reach;
    const int y = (HeaderView::barHeight - size.height()) / 2;
    m_pill->setGeometry(x, y, size.width(), size.height());
    m_pill->raise();
    // The page title gives way to the pill instead of running under it.
    if (PageView* frame = currentPageView(); frame && frame->header())
        frame->header()->setTrailingReserve(size.width() - 2 * reach + qRound(theme.spacing.md));
}

} // namespace tarnwick
