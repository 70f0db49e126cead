#pragma once

#include "TarnwickCore/WebArticleMetadata.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <optional>
#include <vector>

class QScrollArea;
class QVariantAnimation;

namespace tarnwick {

class RemoteImageLoader;

// One featured article on its cover: category at the top, title and read time at the foot.
class FeaturedArticleCardView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int coverHeight = 280;

    FeaturedArticleCardView(
        const WebArticleMetadata& article, RemoteImageLoader& images, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 480, coverHeight }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The featured articles as a pager, one card wide, that scrolls sideways: dragged, swiped or wheeled,
// it settles on a whole card; a dot per article under it (two or more) scrolls to its card, and Left
// and Right page through them. A card, and with it its cover, is built only once it comes into view.
// Shows what it is given; opening is the page's.
class FeaturedArticlesView final : public QWidget
{
    Q_OBJECT
public:
    explicit FeaturedArticlesView(RemoteImageLoader& images, QWidget* parent = nullptr);

    // Rebuilds the cards only when the list changed.
    void setArticles(const std::vector<WebArticleMetadata>& articles);
    // The dots' action: scrolls to that article's card.
    void select(const QUuid& id);
    // The article whose card shows (the first one before any choice); none when the chosen one is gone.
    std::optional<QUuid> currentId() const;
    int dotCount() const;
    // The article whose dot is highlighted, if any.
    std::optional<QUuid> highlightedDot() const;
    // The cards built so far, by position; null where a card has not come into view yet.
    const std::vector<FeaturedArticleCardView*>& cards() const { return m_cards; }
    QScrollArea* pager() const { return m_pager; }
    // The scroll to a chosen card while it plays.
    QVariantAnimation* scrollAnimation() const { return m_scroll; }

Q_SIGNALS:
    void openRequested(const tarnwick::WebArticleMetadata& article);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int pageWidth() const;
    std::optional<size_t> indexOf(const std::optional<QUuid>& id) const;
    void scrollToPage(size_t index, bool animated);
    // Places the built cards for the pager's width and keeps the current card in view.
    void layoutCards();
    void buildCardsInView();
    // The user's scroll came to rest on a whole card: it becomes the current one.
    void followScroll(int value);
    void snapToNearestPage();
    void sync();

    RemoteImageLoader& m_images;
    std::vector<WebArticleMetadata> m_articles;
    std::optional<QUuid> m_currentId;
    QScrollArea* m_pager;
    QWidget* m_strip;
    std::vector<FeaturedArticleCardView*> m_cards;
    QWidget* m_dots;
    std::vector<QAbstractButton*> m_dotButtons;
    QVariantAnimation* m_scroll;
    // Wheel turns not yet worth a page (a notch is 120).
    int m_wheelTurn = 0;
    bool m_placing = false;
};

} // namespace tarnwick
