#pragma once

#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickDesign/Components/CardListPage.h"

namespace tarnwick {

class ErrorStateView;
class FeaturedArticlesView;
class FilterSelectionView;
class RemoteImageLoader;
class ThemedLabel;

// The articles page: the featured carousel, the category filter and the card of the latest articles;
// a spinner before the first load and an error with Try Again when nothing could be loaded. Loads
// (once) when shown; the model keeps the lists for the life of the program.
class ArticlesPageView final : public CardListPage
{
    Q_OBJECT
public:
    ArticlesPageView(ArticlesViewModel& viewModel, RemoteImageLoader& images, QWidget* parent = nullptr);

Q_SIGNALS:
    void openRequested(const tarnwick::WebArticleMetadata& article);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(const ArticlesViewModel::State& state);
    void renderRows(const ArticlesViewModel::State& state);
    // The category chips over the categories the list holds; a new list of categories gets new chips.
    FilterSelectionView* makeFilter(
        const std::vector<ArticleCategory>& categories, const std::optional<QString>& selected);

    ArticlesViewModel& m_viewModel;
    RemoteImageLoader& m_images;
    QWidget* m_loading;
    ErrorStateView* m_error;
    QWidget* m_list;
    ThemedLabel* m_featuredTitle;
    FeaturedArticlesView* m_featured;
    FilterSelectionView* m_filter;
    std::optional<std::vector<WebArticleMetadata>> m_shownRows;
    std::vector<ArticleCategory> m_shownCategories;
    std::optional<std::optional<ArticleCategory>> m_shownCategory;
};

} // namespace tarnwick
