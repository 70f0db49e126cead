#pragma once

#include "TarnwickExplore/WebArticleMetadata.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarnwick {

class PagerView;
class RemoteImageLoader;

// One featured article on its cover: category at the top, title and read time at the foot. Its cover
// starts loading when the card is made.
class FeaturedArticleCardView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int coverHeight = 280;

    FeaturedArticleCardView(
        const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 480, coverHeight }; }

protected:
    void paintEvent(QPaintEvent*) override { } // the cover and the face, its children, draw it
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The featured articles as pages, one card at a time, made as they scroll into view, with a dot per
// article under them (two or more) that scrolls to its card. A drag, a swipe or the arrow keys turn one
// card. Shows what it is given; opening is the page's.
class FeaturedArticlesView final : public QWidget
{
    Q_OBJECT
public:
    explicit FeaturedArticlesView(RemoteImageLoader& images, QWidget* parent = nullptr);

    // Remakes the cards only when the list changed; the chosen article stays in view if it is still there.
    void setArticles(const std::vector<WebArticleMetadata>& articles);
    // The dots' action: scrolls to that article's card.
    void select(const QUuid& id);
    // The article whose card shows (the first one before any choice); a chosen one that is gone stays
    // chosen, with no dot lit, until the user turns a card or picks a dot.
    std::optional<QUuid> currentId() const;
    int dotCount() const;
    // The article whose dot is highlighted, if any.
    std::optional<QUuid> highlightedDot() const;
    PagerView* pager() const { return m_pager; }
    QAbstractButton* dot(int index) const;

Q_SIGNALS:
    void openRequested(const tarnwick::WebArticleMetadata& article);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeCard(int index);
    void syncDots();

    RemoteImageLoader& m_images;
    std::vector<WebArticleMetadata> m_articles;
    std::optional<QUuid> m_currentId;
    PagerView* m_pager;
    QWidget* m_dots;
    std::vector<QAbstractButton*> m_dotButtons;
};

} // namespace tarnwick
