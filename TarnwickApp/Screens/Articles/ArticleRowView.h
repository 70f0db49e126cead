#pragma once

#include "TarnwickExplore/WebArticleMetadata.h"

#include <QWidget>

namespace tarnwick {

class PlainRowButton;
class RemoteImageLoader;

// One article in the articles page's list: thumbnail, category, read time, title and date; the whole row
// opens the article.
class ArticleRowView final : public QWidget
{
    Q_OBJECT
public:
    ArticleRowView(const WebArticleMetadata& article, bool showsDivider, RemoteImageLoader& images,
        QWidget* parent = nullptr);

    PlainRowButton* button() const { return m_button; }

Q_SIGNALS:
    void openRequested(const tarnwick::WebArticleMetadata& article);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WebArticleMetadata m_article;
    bool m_showsDivider;
    PlainRowButton* m_button;
};

} // namespace tarnwick
