#pragma once

#include "TarnwickCore/WebArticleMetadata.h"

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <optional>
#include <vector>

class QStackedLayout;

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
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The featured articles one card at a time, with a dot per article under them (two or more) that
// brings its card; Left and Right page through them. Shows what it is given; opening is the page's.
class FeaturedArticlesView final : public QWidget
{
    Q_OBJECT
public:
    explicit FeaturedArticlesView(RemoteImageLoader& images, QWidget* parent = nullptr);

    // Rebuilds the cards only when the list changed.
    void setArticles(const std::vector<WebArticleMetadata>& articles);
    // The dots' action: shows that article's card.
    void select(const QUuid& id);
    // The article whose card shows (the first one before any choice); none when the chosen one is gone.
    std::optional<QUuid> currentId() const;
    int dotCount() const;
    // The article whose dot is highlighted, if any.
    std::optional<QUuid> highlightedDot() const;

Q_SIGNALS:
    void openRequested(const tarnwick::WebArticleMetadata& article);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sync();

    RemoteImageLoader& m_images;
    std::vector<WebArticleMetadata> m_articles;
    std::optional<QUuid> m_currentId;
    QStackedLayout* m_pages;
    QWidget* m_dots;
    std::vector<QAbstractButton*> m_dotButtons;
};

} // namespace tarnwick
