#pragma once

#include "TarnwickDesign/ThemeColours.h"
#include "TarnwickExplore/ArticleCategory.h"

#include <QWidget>

namespace tarnwick {

class ThemeIconView;
class ThemedLabel;

// The category of an article on the brand gradient, beside an article's title everywhere one is shown.
class ArticleCategoryPillView final : public QWidget
{
    Q_OBJECT
public:
    explicit ArticleCategoryPillView(ArticleCategory category, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    ThemedLabel* m_title;
};

// The reading sign and "N mins read", in the colour the caller gives (it differs on a cover image).
class ArticleReadTimeText final : public QWidget
{
    Q_OBJECT
public:
    ArticleReadTimeText(qint64 minutes, ColourToken colour, QWidget* parent = nullptr);

    static QString text(qint64 minutes);

private:
    ThemedLabel* m_text;
};

} // namespace tarnwick
