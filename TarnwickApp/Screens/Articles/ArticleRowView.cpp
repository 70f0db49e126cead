/*
 * Builds one row of the article list as a button whose layout holds the thumbnail, the texts and a
 * chevron. The row keeps its own copy of the article, and a click on the button sends that copy
 * out through openRequested. The divider belongs to the row rather than the button and is painted
 * by the row itself.
 */
#include "TarnwickApp/Screens/Articles/ArticleRowView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Articles/ArticlePills.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Common/RemoteImage.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kThumbnailSize = 56;

} // namespace

ArticleRowView::ArticleRowView(
    const WebArticleMetadata& article, bool showsDivider, RemoteImageLoader& images, QWidget* parent)
    : QWidget(parent)
    , m_article(article)
    , m_showsDivider(showsDivider)
{
    setObjectName(ArticlesIds::row);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_button = new PlainRowButton(this);
    m_button->setObjectName(ArticlesIds::rowButton);
    m_button->setFocusPolicy(Qt::StrongFocus);
    // The button has no text of its own, as the title sits in a child label, so assistive tools
    // need the name set on the button.
    applyInEachLanguage(
        m_button, [this] { m_button->setAccessibleName(m_article.localizedTitle(currentLanguage())); });
    outer->addWidget(m_button);

    auto* label = new QHBoxLayout(m_button);
    // The button keeps room for its focus ring inside; the row stays as tall.
    const int edge = qRound(theme.padding.md) - PlainRowButton::ringRoom();
    // The ring's room is taken off the padding here because the button adds it back. If the
    // padding were 16 and the ring needed 3, the margin would be 13 and the total 16 again.
    label->setContentsMargins(0, edge, 0, edge);
    label->setSpacing(qRound(theme.spacing.md));
    auto* thumbnail = remoteImage(images, article.imgUrl, m_button);
    // The fixed size keeps the row's height the same before and after the picture arrives.
    thumbnail->setFixedSize(kThumbnailSize, kThumbnailSize);
    thumbnail->setCornerRadius(theme.radii.md);
    label->addWidget(thumbnail);

    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs, m_button);
    auto* tags = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, texts);
    tags->addWidget(new ArticleCategoryPillView(article.category, tags));
    tags->addWidget(
        new ArticleReadTimeText(article.readTimeMinutes, TARNWICK_COLOUR(ds.text.tertiary), tags));
    tags->addStretch();
    texts->addWidget(tags);
    // The title comes from the backend: plain text, one line.
    auto* title
        = new ThemedLabel(ComposedText { [article] { return article.localizedTitle(currentLanguage()); } },
            FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    title->setObjectName(ArticlesIds::rowTitle);
    texts->addWidget(title);
    // The day is worked out once in the local time zone, so it can differ from the UTC day near
    // midnight. The wording is composed later, with the locale of that moment.
    const ComposedText date { [day = article.date.toLocalTime().date()] {
        return wordingLocale().toString(day, QStringLiteral("d MMMM yyyy"));
    } };
    texts->addWidget(new ThemedLabel(date, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single, texts));
    // The stretch gives the texts the spare width, which holds the chevron at the trailing edge in
    // every row.
    label->addWidget(texts, 1);
    // Added on top of the layout's normal spacing, so the chevron stands further from the texts
    // than the thumbnail does.
    label->addSpacing(8);
    label->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight, &ThemeIconSizes::xs,
        TARNWICK_COLOUR(ds.text.tertiary), m_button));

    // Sends the member, not the constructor's argument, which may be gone by the time of the
    // click. Receivers get a reference into this row and need a copy if they keep the article
    // longer than the row lives.
    connect(m_button, &QAbstractButton::clicked, this, [this] { Q_EMIT openRequested(m_article); });
}

void ArticleRowView::paintEvent(QPaintEvent*)
{
    if (m_showsDivider)
        paintRowDivider(this);
}

} // namespace tarnwick
