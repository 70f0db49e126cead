#pragma once

#include "TarnwickCore/AppLanguage.h"
#include "TarnwickExplore/WebArticleMetadata.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace tarnwick {

class AppPreferences;
class ArticlesViewModel;
class ExploreRepository;
class ViewManager;

// One open article: its body fetched in the program's language, whether the page is still being laid
// out, and its measured height. A new one is made for every article opened. Main thread.
class ArticleReaderViewModel final : public QObject
{
    Q_OBJECT

public:
    // The height the body takes before its page has been measured.
    static constexpr double initialContentHeight = 400;

    struct State
    {
        enum class Body
        {
            loading, // no body yet
            rendering, // a body is laid out, unseen, under the spinner
            shown,
            error
        };

        WebArticleMetadata article;
        AppLanguage language = AppLanguage::en;
        std::optional<QString> html;
        // The description of the last failed fetch, as the reader shows it.
        std::optional<QString> loadError;
        bool isRendering = true;
        double contentHeight = initialContentHeight;

        QString title() const { return article.localizedTitle(language); }
        Body body() const;

        bool operator==(const State&) const = default;
    };

    ArticleReaderViewModel(WebArticleMetadata article, ExploreRepository& repository,
        AppPreferences& preferences, ArticlesViewModel& articles, ViewManager& viewManager,
        QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    // Fetches the body in the current language; a body already shown stays until the new one arrives.
    // Only the latest fetch's outcome is kept.
    QCoro::Task<> loadHTML();
    // Leaves the reader (the back control and Escape).
    void back();
    // From the web view: a page load started or ended, and what the page measured.
    void setRendering(bool rendering);
    void setContentHeight(double height);

Q_SIGNALS:
    // On every real change, and on every write of an error (errors do not compare).
    void stateChanged(const tarnwick::ArticleReaderViewModel::State& state);

private:
    void update(State next, bool force = false);

    ExploreRepository& m_repository;
    ViewManager& m_viewManager;
    State m_state;
    int m_reconnections;
    quint64 m_epoch = 0;
};

} // namespace tarnwick
