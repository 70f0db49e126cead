/*
 * Shows article cards in a sideways pager with a row of dots, all following one piece of state,
 * the current article's id. Dots, wheel notches and arrow keys go through select, which stores the
 * id and scrolls to its card; a scroll by hand that comes to rest stores the id through
 * followScroll. After either, sync brings the dots and the cards' focus policies into line. The
 * articles, cards and dots are parallel lists that must keep the same length and order, and a
 * card's slot stays null until buildCardsInView fills it.
 */
#include "Tarnwick_Mac/Screens/Articles/FeaturedArticlesView.h"

#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlePills.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlesIds.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace tarnwick {
namespace {

constexpr int kDotSize = 7;
constexpr int kDotPadding = 3;

// A page dot: a small circle, the brand colour when its card shows.
class PageDot final : public QAbstractButton
{
public:
    explicit PageDot(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // The padding widens the clickable square to 7 + 2 * 3 = 13 pixels, while the painted
        // circle stays 7.
        setFixedSize(kDotSize + 2 * kDotPadding, kDotSize + 2 * kDotPadding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            theme.colour(isChecked() ? TARNWICK_COLOUR(ds.brand.indigo) : TARNWICK_COLOUR(ds.text.tertiary)));
        painter.drawEllipse(QRectF(kDotPadding, kDotPadding, kDotSize, kDotSize));
        if (hasFocus())
            ThemePainting::paintFocusRingWithin(painter, QRectF(rect()), kDotSize, theme);
    }
};

// The pager leaves Left and Right to the carousel, which pages with them, instead of nudging the view.
class CardPager final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            // An ignored key goes on to the parent widget, so one pressed on a card climbs through
            // the strip and this pager to FeaturedArticlesView::keyPressEvent.
            event->ignore();
            return;
        }
        QScrollArea::keyPressEvent(event);
    }
    // Tabbing to a card must not scroll the pager off its page: only the card in view takes the focus.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

FeaturedArticleCardView::FeaturedArticleCardView(
    const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The closure holds its own copy of the article, so the title can be composed again in another
    // language after the caller's object is gone.
    const ComposedText title { [article] { return article.localizedTitle(currentLanguage()); } };
    applyInEachLanguage(this, [this, title] { setAccessibleName(title.compose()); });
    setFixedHeight(coverHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Theme& theme = ThemeEnvironment::themeFor(this);

    auto* layers = new QStackedLayout(this);
    // Both layers show at once, rather than one at a time as a stacked layout does by default; the
    // raise below keeps the text over the cover.
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* overlay = new QWidget(this);
    // The overlay and the cover let the mouse through, so a press anywhere on the card reaches the
    // button itself.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(overlay);
    const int pad = qRound(theme.padding.lg);
    column->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(new ArticleCategoryPillView(article.category, overlay), 0, Qt::AlignLeft);
    column->addStretch();
    // Backend text: plain, at most two lines.
    auto* titleLabel = new ThemedLabel(title, FontStyleToken::titleScreen, TARNWICK_COLOUR(ds.text.onBrand),
        ThemedLabel::Lines::wrap, overlay);
    titleLabel->setMaximumHeight(2 * titleLabel->fontMetrics().lineSpacing());
    column->addWidget(titleLabel);
    column->addSpacing(qRound(theme.spacing.xs));
    column->addWidget(
        new ArticleReadTimeText(article.readTimeMinutes, TARNWICK_COLOUR(ds.text.onBrand), overlay), 0,
        Qt::AlignLeft);
    layers->addWidget(overlay);
    auto* cover = new ExternalImage(images, article.imgUrl, this);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    layers->addWidget(cover);
    overlay->raise();

    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.9);
    // The effect starts switched off, and enterEvent and leaveEvent toggle it, so the card is
    // drawn at 0.9 opacity only while the pointer is over it.
    fade->setEnabled(false);
    setGraphicsEffect(fade);
}

void FeaturedArticleCardView::paintEvent(QPaintEvent*)
{
    // The shade under the title: clear at the middle, dark at the foot, so white text reads on any cover.
    QPainter painter(this);
    QLinearGradient shade(0, height() / 2.0, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, qRound(0.65 * 255)));
    painter.fillRect(rect(), shade);
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, QRectF(rect()),
            ThemeEnvironment::themeFor(this).radii.lg, ThemeEnvironment::themeFor(this), true);
}

void FeaturedArticleCardView::keyPressEvent(QKeyEvent* event)
{
    // Left and Right page the carousel rather than moving the focus as buttons do.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FeaturedArticleCardView::enterEvent(QEnterEvent* event)
{
    graphicsEffect()->setEnabled(true);
    QAbstractButton::enterEvent(event);
}

void FeaturedArticleCardView::leaveEvent(QEvent* event)
{
    graphicsEffect()->setEnabled(false);
    QAbstractButton::leaveEvent(event);
}

FeaturedArticlesView::FeaturedArticlesView(RemoteImageLoader& images, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
    , m_pager(new CardPager(this))
    , m_strip(new QWidget)
    , m_scroll(new QVariantAnimation(this))
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(theme.spacing.sm));

    m_pager->setObjectName(ArticlesIds::featuredPager);
    m_pager->setFrameShape(QFrame::NoFrame);
    m_pager->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pager->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutCards sizes the strip itself; a resizable widget would be fitted to the viewport by
    // the scroll area instead.
    m_pager->setWidgetResizable(false);
    m_pager->setFocusPolicy(Qt::NoFocus);
    m_pager->setFixedHeight(FeaturedArticleCardView::coverHeight);
    m_pager->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    // The strip was made without a parent. From here the scroll area owns it, and through it the
    // cards.
    m_pager->setWidget(m_strip);
    m_pager->viewport()->installEventFilter(this);
    column->addWidget(m_pager);

    // Dragged with the mouse or a finger, it flicks and comes to rest on a whole card.
    QScroller::grabGesture(m_pager->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(m_pager->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // Without overshoot, a drag stops at the first and last card instead of pulling past them.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
        QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
    // followScroll ignores positions reported while the scroller is still moving, so the resting
    // position is handed to it once more when the scroller goes inactive.
    connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Inactive)
            followScroll(m_pager->horizontalScrollBar()->value());
    });

    m_scroll->setEasingCurve(Motion::pageEase());
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { m_pager->horizontalScrollBar()->setValue(value.toInt()); });
    // Drags, the animation and direct jumps all end up changing the scroll bar's value, so this
    // one handler is enough to build the cards as they come into view.
    connect(m_pager->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        buildCardsInView();
        followScroll(value);
    });

    m_dots = new QWidget(this);
    auto* dots = new QHBoxLayout(m_dots);
    dots->setContentsMargins(0, 0, 0, 0);
    dots->setSpacing(qRound(theme.spacing.xs));
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FeaturedArticlesView::setArticles(const std::vector<WebArticleMetadata>& articles)
{
    // An unchanged list leaves the built cards, the scroll position and any running scroll alone.
    if (articles == m_articles && m_cards.size() == articles.size())
        return;
    // Both movers stop before the list is replaced, so neither carries on towards a page of the
    // old one.
    m_scroll->stop();
    QScroller::scroller(m_pager->viewport())->stop();
    m_articles = articles;
    // Slots of cards never built are null, and deleting null does nothing.
    for (FeaturedArticleCardView* card : m_cards)
        delete card;
    m_cards.assign(m_articles.size(), nullptr);
    for (QAbstractButton* dot : m_dotButtons)
        delete dot;
    m_dotButtons.clear();
    for (const WebArticleMetadata& article : m_articles) {
        auto* dot = new PageDot(m_dots);
        dot->setObjectName(ArticlesIds::featuredDot);
        applyInEachLanguage(
            dot, [dot, article] { dot->setAccessibleName(article.localizedTitle(currentLanguage())); });
        const QUuid id = article.id;
        // A click toggles a checkable dot by itself, so clicking the current one would switch it
        // off. The sync inside select sets the checked state again from the current id. The
        // connection keeps the id rather than a position, and select looks the position up.
        connect(dot, &QAbstractButton::clicked, this, [this, id] { select(id); });
        m_dots->layout()->addWidget(dot);
        m_dotButtons.push_back(dot);
    }
    m_dots->setVisible(m_articles.size() >= 2);
    // The new list starts at the chosen card when it is still there, else at the first, without
    // choosing it.
    layoutCards();
    sync();
}

// Stores the id before scrolling, so the dots change at once and not when the scroll ends. An id
// that is not in the list is stored too: no dot is checked then and nothing scrolls.
void FeaturedArticlesView::select(const QUuid& id)
{
    m_currentId = id;
    sync();
    if (const std::optional<size_t> index = indexOf(id))
        scrollToPage(*index, true);
}

std::optional<QUuid> FeaturedArticlesView::currentId() const
{
    if (m_currentId)
        return m_currentId;
    if (m_articles.empty())
        return std::nullopt;
    return m_articles.front().id;
}

int FeaturedArticlesView::dotCount() const
{
    // Once setArticles has set the row's visibility, isHidden reports that choice even when the
    // window is not on screen, where isVisible would be false.
    return m_dots->isHidden() ? 0 : int(m_dotButtons.size());
}

std::optional<QUuid> FeaturedArticlesView::highlightedDot() const
{
    for (size_t i = 0; i < m_dotButtons.size(); ++i)
        if (m_dotButtons[i]->isChecked())
            return m_articles[i].id;
    return std::nullopt;
}

int FeaturedArticlesView::pageWidth() const
{
    // Callers divide by this width and take remainders with it, so it must not be 0, even before
    // the viewport has a size.
    return std::max(1, m_pager->viewport()->width());
}

// Covers both no id and an id that is not in the list with nullopt; callers that need some page
// turn that into the first with value_or(0). The first match wins if an id occurs twice.
std::optional<size_t> FeaturedArticlesView::indexOf(const std::optional<QUuid>& id) const
{
    if (!id)
        return std::nullopt;
    for (size_t i = 0; i < m_articles.size(); ++i)
        if (m_articles[i].id == *id)
            return i;
    return std::nullopt;
}

void FeaturedArticlesView::scrollToPage(size_t index, bool animated)
{
    QScrollBar* bar = m_pager->horizontalScrollBar();
    const int target = int(index) * pageWidth();
    // An earlier animation or flick would go on writing to the scroll bar and fight the new
    // target.
    m_scroll->stop();
    QScroller::scroller(m_pager->viewport())->stop();
    const int durationMs = motionDurationMs(Motion::pageSeconds);
    // Nothing plays on a hidden pager.
    if (!animated || durationMs == 0 || !isVisible() || bar->value() == target) {
        // The jump still reaches the valueChanged handler, which builds the card there. If the bar
        // already stands at the target, nothing is emitted.
        bar->setValue(target);
        return;
    }
    m_scroll->setDuration(durationMs);
    // Starting from the present position lets a new choice made in mid-scroll carry on from there
    // without a jump.
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

void FeaturedArticlesView::layoutCards()
{
    const int width = pageWidth();
    const int height = FeaturedArticleCardView::coverHeight;
    // Three articles on a 480-pixel page make a strip of 1440 pixels, with the cards at 0, 480 and
    // 960. The same three positions become the scroller's snap points below.
    m_strip->resize(width * int(m_articles.size()), height);
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (m_cards[i])
            m_cards[i]->setGeometry(int(i) * width, 0, width, height);
    QList<qreal> pages;
    for (size_t i = 0; i < m_articles.size(); ++i)
        pages.append(qreal(i) * width);
    QScroller::scroller(m_pager->viewport())->setSnapPositionsX(pages);
    // A running animation aims at a position worked out for the old width.
    m_scroll->stop();
    const size_t index = indexOf(currentId()).value_or(0);
    // Placing the cards is no choice of the user's.
    m_placing = true;
    // The change of value calls followScroll, which returns while m_placing is set. Otherwise,
    // falling back to the first card would be stored as a choice.
    m_pager->horizontalScrollBar()->setValue(int(index) * width);
    m_placing = false;
    // Needed although the scroll bar's handler builds cards as well: setValue emits nothing when
    // the value stays the same, as with a new list that is still at 0.
    buildCardsInView();
}

void FeaturedArticlesView::buildCardsInView()
{
    if (m_articles.empty())
        return;
    const int width = pageWidth();
    const int left = m_pager->horizontalScrollBar()->value();
    const size_t first = size_t(std::max(0, left / width));
    // Rounding up includes a card that is only partly in view. With 480-pixel pages, a position of
    // 600 gives first 1 and last 1079 / 480 = 2, while 480 exactly gives 1 for both.
    const size_t last = std::min(m_articles.size() - 1, size_t(std::max(0, (left + width - 1) / width)));
    for (size_t i = first; i <= last; ++i) {
        if (m_cards[i])
            continue;
        const WebArticleMetadata& article = m_articles[i];
        auto* card = new FeaturedArticleCardView(article, m_images, m_strip);
        card->setObjectName(ArticlesIds::featuredCard);
        card->setGeometry(int(i) * width, 0, width, FeaturedArticleCardView::coverHeight);
        // The lambda copies the article, so the signal does not depend on the list's storage.
        connect(card, &QAbstractButton::clicked, this, [this, article] { Q_EMIT openRequested(article); });
        // sync skips cards that do not exist yet, so a new card has to work out its own focus
        // policy.
        card->setFocusPolicy(indexOf(currentId()) == i ? Qt::StrongFocus : Qt::NoFocus);
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
        m_cards[i] = card;
    }
}

void FeaturedArticlesView::followScroll(int value)
{
    // While the animation plays, select or snapToNearestPage has already stored the id, and the
    // pages passed on the way must not replace it.
    if (m_articles.empty() || m_placing || m_scroll->state() == QAbstractAnimation::Running)
        return;
    if (QScroller::scroller(m_pager->viewport())->state() != QScroller::Inactive)
        return;
    const int width = pageWidth();
    // Only a whole page counts as rest: with 480-pixel pages, 700 is passed over and 960 is page
    // 2.
    if (value % width != 0)
        return;
    const size_t index = std::min(m_articles.size() - 1, size_t(value / width));
    if (m_currentId == m_articles[index].id)
        return;
    m_currentId = m_articles[index].id;
    sync();
}

void FeaturedArticlesView::snapToNearestPage()
{
    if (m_articles.empty())
        return;
    const int width = pageWidth();
    const int value = m_pager->horizontalScrollBar()->value();
    // Adding half a page before dividing rounds to the nearest card: at 480 pixels, 700 gives 940
    // / 480 = 1 and 730 gives 970 / 480 = 2. The upper bound keeps the index inside the list.
    const size_t index = std::min(m_articles.size() - 1, size_t((value + width / 2) / width));
    // With the id stored first, followScroll finds nothing to change when the scroll arrives.
    m_currentId = m_articles[index].id;
    sync();
    scrollToPage(index, true);
}

void FeaturedArticlesView::sync()
{
    const std::optional<QUuid> current = currentId();
    for (size_t i = 0; i < m_articles.size(); ++i) {
        const bool shown = current && m_articles[i].id == *current;
        // setChecked does not emit clicked, so updating the dots cannot lead back into select.
        m_dotButtons[i]->setChecked(shown);
        // Only the card in view takes the focus; the others are reached by paging.
        if (m_cards[i])
            m_cards[i]->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    }
}

bool FeaturedArticlesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pager->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        // Page width is the viewport's width, so a resize moves the cards and the snap points.
        // Returning false lets the scroll area handle the event too.
        layoutCards();
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint turn = wheel->angleDelta();
    // Up and down belong to the page around the carousel.
    if (std::abs(turn.x()) <= std::abs(turn.y()))
        return false;
    if (wheel->phase() == Qt::NoScrollPhase) {
        // A tilting wheel: each notch one card.
        m_wheelTurn += turn.x();
        // Smaller turns add up: three of 40 make 120 and move one card. Each is consumed
        // meanwhile, so the pager does not also scroll by itself.
        if (std::abs(m_wheelTurn) < 120)
            return true;
        // A negative turn means the next card. What goes beyond 120 is dropped, so a turn of 150
        // moves one card and counting restarts at 0.
        const int step = m_wheelTurn < 0 ? 1 : -1;
        m_wheelTurn = 0;
        const size_t from = indexOf(currentId()).value_or(0);
        const size_t to = size_t(std::clamp(int(from) + step, 0, int(m_articles.size()) - 1));
        if (!m_articles.empty())
            select(m_articles[to].id);
        return true;
    }
    // A swipe on a touchpad moves the cards with the fingers and settles on the nearest one.
    if (wheel->phase() == Qt::ScrollEnd || wheel->phase() == Qt::ScrollMomentum) {
        if (wheel->phase() == Qt::ScrollEnd)
            snapToNearestPage();
        // Momentum events are consumed, because scrolling by them would carry the cards on from
        // where the fingers left them.
        return wheel->phase() == Qt::ScrollMomentum;
    }
    // The fingers take over from a running animation, and returning false lets the pager scroll by
    // this event.
    m_scroll->stop();
    return false;
}

void FeaturedArticlesView::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || m_articles.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // At either end the index stays put, so Right on the last card selects it again. The empty
    // list must be ruled out first, since the upper bound would then be -1.
    const int index = std::clamp(int(indexOf(currentId()).value_or(0)) + step, 0, int(m_articles.size()) - 1);
    select(m_articles[size_t(index)].id);
    buildCardsInView();
    // The slot is still null if the card has not come into view, as can happen when the scroll is
    // only starting.
    if (m_cards[size_t(index)]) {
        // The card under way keeps the focus while the pager scrolls to it.
        m_cards[size_t(index)]->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tarnwick
