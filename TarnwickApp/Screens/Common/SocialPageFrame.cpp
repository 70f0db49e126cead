/*
 * Sets up a scroll area around one column and builds the bodies it can hold before there is
 * content of its own: a one-row card, a spinner, or an error with a retry. makeSocialFrameBody()
 * picks the body from the state and uses socialOneRowCard() for two of them. The bodies come back
 * without a parent, so the caller has to place them in a layout or delete them.
 */
#include "TarnwickApp/Screens/Common/SocialPageFrame.h"

#include "TarnwickApp/Shell/AccountServiceTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ErrorStateView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemePadding.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace tarnwick {

ColumnView* setUpSocialPage(QScrollArea* page, const QString& name, NarrowColumn narrow)
{
    page->setObjectName(name);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This hides the bar only; the page still scrolls by wheel or trackpad.
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->viewport()->setAutoFillBackground(false);

    auto* holder = new QWidget(page);
    holder->setAutoFillBackground(false);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, qRound(ThemePadding::standard().xxxl));
    auto* column = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0), holder);
    holderLayout->addWidget(column, 1, Qt::AlignTop);
    // The column's factor of 1 wins over the spacer's 0, so the spacer gets width only once the
    // column is at its maximum. With a page 1000 wide and a column of at most 600, the column
    // stands at 0 with 400 free after it; without the spacer it is centred, with 200 on each side.
    if (narrow == NarrowColumn::leading)
        holderLayout->addStretch(0);
    page->setWidget(holder);
    return column;
}

QWidget* socialOneRowCard(const LocalizedText& cardTitle, const LocalizedText& title,
    const LocalizedText& subtitle, QWidget* trailing, const QString& name)
{
    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, rows->sizePolicy().verticalPolicy());
    auto* row = new SettingsRowView(title, subtitle, false, trailing);
    row->setSizePolicy(QSizePolicy::Expanding, row->sizePolicy().verticalPolicy());
    rows->addWidget(row);
    auto* card = new SettingsCardView(cardTitle, std::nullopt, rows);
    card->setObjectName(name);
    return card;
}

// errorText and retry are used only in the error state, signIn only when signed out.
QWidget* makeSocialFrameBody(SocialPageShows shows, const QString& errorText, const SocialFrameParts& parts,
    const std::function<void()>& signIn, const std::function<void()>& retry)
{
    switch (shows) {
    case SocialPageShows::localOnly:
        return socialOneRowCard(parts.pageTitle, AccountServiceTexts::missingTitle,
            AccountServiceTexts::missingSubtitle, nullptr, parts.localOnlyCard);
    case SocialPageShows::signedOut: {
        auto* button
            = new ButtonView(ButtonLabels::signIn, { ThemeButtonVariant::primary, ThemeButtonSize::m });
        button->setObjectName(parts.signInButton);
        // The connection keeps its own copy of the callback, so the caller's std::function may go
        // away. What it captures has to live as long as the button.
        QObject::connect(button, &QAbstractButton::clicked, button, signIn);
        return socialOneRowCard(
            parts.pageTitle, parts.signedOutTitle, parts.signedOutSubtitle, button, parts.signedOutCard);
    }
    case SocialPageShows::loading: {
        auto* holder = new QWidget;
        holder->setObjectName(parts.loading);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, qRound(ThemePadding::standard().hg), 0, 0);
        layout->addWidget(new LoadingSpinner(IconSizeToken::constant(45), holder), 0, Qt::AlignHCenter);
        return holder;
    }
    case SocialPageShows::error: {
        auto* error
            = new ErrorStateView(parts.errorTitle, { parts.errorState, parts.errorText, parts.retryButton });
        error->setMessage(errorText);
        QObject::connect(error, &ErrorStateView::retryRequested, error, retry);
        return error;
    }
    // Named rather than left to a default, so the compiler can point out a new state that has no
    // case here.
    case SocialPageShows::detail:
    case SocialPageShows::list:
        break;
    }
    return nullptr;
}

} // namespace tarnwick
