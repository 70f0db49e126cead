/*
 * Draws the featured articles as a pager of cover cards with a row of dots, and keeps the two in
 * step. m_currentId is the shared state: a page turned in the pager sets it through pageChosen, a
 * dot click or arrow key sets it through select, and syncDots then checks the dot that matches. It
 * holds an id, not an index, so a choice survives a reordered list. m_dotButtons runs parallel to
 * m_articles, index for index, so the dots must be remade whenever the list is replaced. A click
 * on a card only emits openRequested.
 */
#include "TarnwickApp/Screens/Articles/FeaturedArticlesView.h"

#include "TarnwickApp/Screens/Articles/ArticlePills.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Common/RemoteImage.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/PagerView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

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
        // 7 wide with 3 on each side makes a 13 by 13 target; paintEvent draws the circle from (3,
        // 3), so the padding takes clicks too.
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

    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter click here at once; repeats of a held key go to the base class instead,
        // so this branch clicks once per press.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
            click();
            return;
        }
        // Left and Right go to the row of dots, which moves to the next one; a button would only move
        // the focus.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            event->ignore();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// What lies over the cover: the shade that keeps white text readable on any picture, the pill, the
// title and the read time, and the card's focus ring, which the cover would hide.
class CardFace final : public QWidget
{
public:
    explicit CardFace(QAbstractButton* card)
        : QWidget(card)
        , m_card(card)
    {
        // The face covers the card, so mouse events are let through to the button below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shade starts at mid-height, and the gradient's first colour holds above it. On a
        // card 280 high it is clear down to 140, about a third black (0.325) at 210 and 0.65 at
        // the foot.
        QLinearGradient shade(0, height() / 2.0, 0, height());
        QColor black = theme.palette.pureBlack;
        black.setAlphaF(0.0);
        shade.setColorAt(0, black);
        black.setAlphaF(0.65);
        shade.setColorAt(1, black);
        painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), theme.radii.lg), shade);
        if (m_card->hasFocus())
            ThemePainting::paintFocusRingWithin(painter, QRectF(rect()), theme.radii.lg, theme);
    }

private:
    QAbstractButton* m_card;
};

} // namespace

FeaturedArticleCardView::FeaturedArticleCardView(
    const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(ArticlesIds::featuredCard);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Captures the article by value, as the text can be composed again later, when the
    // constructor's reference may be gone.
    const ComposedText title { [article] { return article.localizedTitle(currentLanguage()); } };
    applyInEachLanguage(this, [this, title] { setAccessibleName(title.compose()); });
    setFixedHeight(coverHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Theme& theme = ThemeEnvironment::themeFor(this);

    auto* layers = new QStackedLayout(this);
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* face = new CardFace(this);
    auto* column = new QVBoxLayout(face);
    const int pad = qRound(theme.padding.lg);
    column->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(new ArticleCategoryPillView(article.category, face), 0, Qt::AlignLeft);
    column->addStretch();
    // Backend text: plain, at most two lines.
    auto* titleLabel = new ThemedLabel(
        title, FontStyleToken::titleScreen, TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::wrap, face);
    // Two lines of the title's font: at a line spacing of 30 the label cannot grow past 60.
    titleLabel->setMaximumHeight(2 * titleLabel->fontMetrics().lineSpacing());
    column->addWidget(titleLabel);
    column->addSpacing(qRound(theme.spacing.xs));
    column->addWidget(
        new ArticleReadTimeText(article.readTimeMinutes, TARNWICK_COLOUR(ds.text.onBrand), face), 0,
        Qt::AlignLeft);
    layers->addWidget(face);
    auto* cover = remoteImage(images, article.imgUrl, this);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setCornerRadius(theme.radii.lg);
    cover->setPlaceholderRadius(&ThemeRadii::lg);
    layers->addWidget(cover);
    // The cover joins the stack after the face, so the order is set by hand to keep the text on
    // top.
    face->raise();

    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.9);
    // Off until the pointer enters; enterEvent and leaveEvent only toggle this effect and rely on
    // it being installed.
    fade->setEnabled(false);
    setGraphicsEffect(fade);
}

void FeaturedArticleCardView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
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
{
    setObjectName(ArticlesIds::featured);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(theme.spacing.sm));
    m_pager = new PagerView(this);
    m_pager->setObjectName(ArticlesIds::featuredPager);
    m_pager->setFixedHeight(FeaturedArticleCardView::coverHeight);
    connect(m_pager, &PagerView::pageChosen, this, [this](int index) {
        m_currentId = m_articles[size_t(index)].id;
        syncDots();
    });
    column->addWidget(m_pager);
    m_dots = new QWidget(this);
    auto* dots = new QHBoxLayout(m_dots);
    dots->setContentsMargins(0, 0, 0, 0);
    dots->setSpacing(qRound(theme.spacing.xs));
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    m_dots->hide();
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget* FeaturedArticlesView::makeCard(int index)
{
    const WebArticleMetadata& article = m_articles[size_t(index)];
    auto* card = new FeaturedArticleCardView(article, m_images);
    // The handler keeps its own copy of the article, since m_articles can be replaced while the
    // card lives.
    connect(card, &QAbstractButton::clicked, this, [this, article] { Q_EMIT openRequested(article); });
    return card;
}

void FeaturedArticlesView::setArticles(const std::vector<WebArticleMetadata>& articles)
{
    // The pager's page count is compared too, so an equal list is skipped only when its pages are
    // really there.
    if (articles == m_articles && m_pager->count() == int(articles.size()))
        return;
    m_articles = articles;
    // The chosen card stays in view where it still is; a chosen one that is gone leaves the pager where
    // it was.
    int shown = m_currentId ? m_pager->currentIndex() : 0;
    // Looks for the chosen id in the new list: B chosen in A, B, C is page 1, and in D, A, B it
    // becomes page 2. With nothing chosen the first page shows.
    for (size_t i = 0; i < m_articles.size(); ++i)
        if (m_currentId && m_articles[i].id == *m_currentId)
            shown = int(i);
    m_pager->setPages(
        int(m_articles.size()), [this](int index) { return makeCard(index); }, shown);

    // Deleted at once, not later: deleting a widget also takes it out of its layout, so the new
    // dots start from an empty row.
    for (QAbstractButton* dot : m_dotButtons)
        delete dot;
    m_dotButtons.clear();
    for (const WebArticleMetadata& article : m_articles) {
        auto* dot = new PageDot(m_dots);
        dot->setObjectName(ArticlesIds::featuredDot);
        applyInEachLanguage(
            dot, [dot, article] { dot->setAccessibleName(article.localizedTitle(currentLanguage())); });
        const QUuid id = article.id;
        connect(dot, &QAbstractButton::clicked, this, [this, id] { select(id); });
        m_dots->layout()->addWidget(dot);
        m_dotButtons.push_back(dot);
    }
    // A single article still gets its dot, kept hidden, so the dot list stays parallel to the
    // articles.
    m_dots->setVisible(m_articles.size() >= 2);
    syncDots();
}

void FeaturedArticlesView::select(const QUuid& id)
{
    // An id that is not in the list is still stored; the pager is then not moved and no dot is
    // lit.
    m_currentId = id;
    for (size_t i = 0; i < m_articles.size(); ++i)
        if (m_articles[i].id == id)
            m_pager->scrollTo(int(i));
    // Needed even for the dot already lit: its click has just toggled it off, as it is checkable,
    // and this checks it again.
    syncDots();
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
    // isHidden asks whether the row itself was hidden, so the count is right even before the
    // window shows, when isVisible would be false.
    return m_dots->isHidden() ? 0 : int(m_dotButtons.size());
}

QAbstractButton* FeaturedArticlesView::dot(int index) const
{
    return index >= 0 && index < int(m_dotButtons.size()) ? m_dotButtons[size_t(index)] : nullptr;
}

std::optional<QUuid> FeaturedArticlesView::highlightedDot() const
{
    for (size_t i = 0; i < m_dotButtons.size(); ++i)
        if (m_dotButtons[i]->isChecked())
            return m_articles[i].id;
    return std::nullopt;
}

void FeaturedArticlesView::syncDots()
{
    const std::optional<QUuid> current = currentId();
    for (size_t i = 0; i < m_articles.size(); ++i)
        m_dotButtons[i]->setChecked(current && m_articles[i].id == *current);
}

void FeaturedArticlesView::keyPressEvent(QKeyEvent* event)
{
    // Left and Right from a dot: the dot beside it takes the focus and brings its card.
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    int focused = -1;
    for (size_t i = 0; i < m_dotButtons.size(); ++i)
        if (m_dotButtons[i]->hasFocus())
            focused = int(i);
    if (step == 0 || focused < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Stops at the ends rather than wrapping: with three dots, Right on dot 2 gives clamp(3, 0, 2)
    // = 2. A focused dot exists here, so the upper bound is not below 0.
    const int next = std::clamp(focused + step, 0, int(m_dotButtons.size()) - 1);
    m_dotButtons[size_t(next)]->setFocus(Qt::OtherFocusReason);
    select(m_articles[size_t(next)].id);
}

} // namespace tarnwick
