/*
 * Switches between the lists and an article's reader, following the view manager. A request to
 * open an article doesn't build the reader directly: it goes to showArticle, and a change of the
 * current detail calls showCurrentArticle, which reads the current article back and builds or
 * removes the reader to match. m_reader is set only while a reader stands in m_readerArea, and the
 * popup handler relies on it being null otherwise.
 */
#include "TarnwickApp/Screens/Articles/ArticlesScreen.h"

#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Articles/ArticleReaderViewModel.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Screens/Articles/ArticleReaderView.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Articles/ArticlesPageView.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tarnwick {

ArticlesScreen::ArticlesScreen(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(ArticlesIds::screen);
    m_layers = new QStackedLayout(this);
    m_page = new ArticlesPageView(m_services.articles, m_services.images, this);
    m_layers->addWidget(m_page);
    m_readerArea = new QScrollArea(this);
    m_readerArea->setWidgetResizable(true);
    m_readerArea->setFrameShape(QFrame::NoFrame);
    m_readerArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_readerArea->viewport()->setAutoFillBackground(false);
    m_layers->addWidget(m_readerArea);

    connect(m_page, &ArticlesPageView::openRequested, this, [this](const WebArticleMetadata& article) {
        showArticle(m_services.viewManager, m_services.analytics, article);
    });
    connect(&m_services.viewManager, &ViewManager::currentDetailChanged, this,
        &ArticlesScreen::showCurrentArticle);
    connect(&m_services.viewManager, &ViewManager::currentPopupChanged, this, [this] {
        if (m_reader)
            m_reader->webView()->setCovered(m_services.viewManager.currentPopup().has_value());
    });
    // An article may already be current when the screen is made; the signal connected above
    // reports only changes.
    showCurrentArticle();
}

void ArticlesScreen::showCurrentArticle()
{
    const std::optional<WebArticleMetadata> article = currentArticle(m_services.viewManager);
    // The same article keeps its reader, so a repeated signal costs neither its scroll position
    // nor its loaded text.
    if (m_reader && article && m_reader->property("articleId").toUuid() == article->id)
        return;
    // takeWidget gives the old holder back to the caller, and reader and model go with it as its
    // descendants. It is deleted later because this call may come from inside one of the reader's
    // own handlers.
    if (QWidget* old = m_readerArea->takeWidget())
        old->deleteLater();
    m_reader = nullptr;
    if (!article) {
        m_layers->setCurrentWidget(m_page);
        enter(m_page);
        return;
    }
    auto* model = new ArticleReaderViewModel(*article, m_services.articles.exploreRepository(),
        m_services.preferences, m_services.articles, m_services.viewManager);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* reader = new ArticleReaderView(
        *model, m_services.images, m_services.engine, m_services.urlOpener, m_services.timers, holder);
    // The reader needs the model first, so the model gets its parent afterwards. As a child it is
    // deleted only after the reader's own destructor body has run.
    model->setParent(reader);
    reader->setProperty("articleId", article->id);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(reader);
    m_readerArea->setWidget(holder);
    m_readerArea->verticalScrollBar()->setValue(0);
    m_reader = reader;
    // currentPopupChanged reports changes only, so a popup that is already open has to be passed
    // on here.
    reader->webView()->setCovered(m_services.viewManager.currentPopup().has_value());
    m_layers->setCurrentWidget(m_readerArea);
    enter(m_readerArea);
    reader->setFocus();
    model->loadHTML();
}

// The list and the reader each come in fading and rising; nothing plays while the screen is hidden.
void ArticlesScreen::enter(QWidget* layer)
{
    SnapshotTransition::enter(layer, ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
}

} // namespace tarnwick
