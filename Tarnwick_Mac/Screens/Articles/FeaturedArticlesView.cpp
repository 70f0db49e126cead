#include "Tarnwick_Mac/Screens/Articles/FeaturedArticlesView.h"

#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlePills.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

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

} // namespace

FeaturedArticleCardView::FeaturedArticleCardView(
    const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const ComposedText title { [article] { return article.localizedTitle(currentLanguage()); } };
    applyInEachLanguage(this, [this, title] { setAccessibleName(title.compose()); });
    setFixedHeight(coverHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Theme& theme = ThemeEnvironment::themeFor(this);

    auto* layers = new QStackedLayout(this);
    layers->setStackingMode(QStackedLayout::StackAll);
    auto* overlay = new QWidget(this);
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
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(theme.spacing.sm));
    auto* pager = new QWidget(this);
    m_pages = new QStackedLayout(pager);
    column->addWidget(pager);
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
    if (articles == m_articles && m_pages->count() == int(articles.size()))
        return;
    m_articles = articles;
    while (QLayoutItem* item = m_pages->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QAbstractButton* dot : m_dotButtons)
        delete dot;
    m_dotButtons.clear();
    for (const WebArticleMetadata& article : m_articles) {
        auto* card = new FeaturedArticleCardView(article, m_images);
        connect(card, &QAbstractButton::clicked, this, [this, article] { Q_EMIT openRequested(article); });
        m_pages->addWidget(card);
        auto* dot = new PageDot(m_dots);
        applyInEachLanguage(
            dot, [dot, article] { dot->setAccessibleName(article.localizedTitle(currentLanguage())); });
        const QUuid id = article.id;
        connect(dot, &QAbstractButton::clicked, this, [this, id] { select(id); });
        m_dots->layout()->addWidget(dot);
        m_dotButtons.push_back(dot);
    }
    m_dots->setVisible(m_articles.size() >= 2);
    sync();
}

void FeaturedArticlesView::select(const QUuid& id)
{
    m_currentId = id;
    sync();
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
    return m_dots->isHidden() ? 0 : int(m_dotButtons.size());
}

std::optional<QUuid> FeaturedArticlesView::highlightedDot() const
{
    for (size_t i = 0; i < m_dotButtons.size(); ++i)
        if (m_dotButtons[i]->isChecked())
            return m_articles[i].id;
    return std::nullopt;
}

void FeaturedArticlesView::sync()
{
    const std::optional<QUuid> current = currentId();
    for (size_t i = 0; i < m_articles.size(); ++i) {
        const bool shown = current && m_articles[i].id == *current;
        m_dotButtons[i]->setChecked(shown);
        if (shown)
            m_pages->setCurrentIndex(int(i));
    }
}

void FeaturedArticlesView::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || m_articles.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    int index = m_pages->currentIndex() + step;
    index = std::clamp(index, 0, int(m_articles.size()) - 1);
    select(m_articles[size_t(index)].id);
    if (QWidget* card = m_pages->currentWidget())
        card->setFocus(Qt::OtherFocusReason);
}

} // namespace tarnwick
