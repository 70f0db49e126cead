/*
 * Lays out one friend request as a row of avatar, texts and two buttons, and reports a click on
 * either button as a signal carrying the request. The row changes neither the request nor itself;
 * acting on the answer is left to whoever is connected to accepted and declined.
 */
#include "TarnwickApp/Screens/Friends/FriendRequestRowView.h"

#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr LocalizedText kWantsToBeFriends { "Mac", "friends.requests.row.subtitle", "Wants to be friends" };
constexpr LocalizedText kNotNow { "Mac", "friends.requests.decline", "Not Now" };
constexpr LocalizedText kAccept { "Mac", "friends.requests.accept", "Accept" };

} // namespace

FriendRequestRowView::FriendRequestRowView(
    const FriendRequest& request, RemoteImageLoader& images, bool showsDivider, QWidget* parent)
    : QWidget(parent)
    , m_showsDivider(showsDivider)
{
    setObjectName(FriendsIds::requestRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const double padding = ThemePadding::standard().md;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, qRound(padding), 0, qRound(padding));
    layout->setSpacing(qRound(ThemeSpacing::standard().md));
    layout->addWidget(new FriendAvatarView(images, request.avatar, 32, this));

    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    auto* name = new ThemedLabel(request.username, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, texts);
    name->setObjectName(FriendsIds::requestName);
    texts->addWidget(name);
    texts->addWidget(new ThemedLabel(kWantsToBeFriends, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts));
    // The texts take the spare width, which keeps the buttons at the trailing edge.
    layout->addWidget(texts, 1);
    // This gap comes on top of the layout's own spacing, setting the buttons further from the
    // texts.
    layout->addSpacing(8);

    auto* decline = new ButtonView(kNotNow, { ThemeButtonVariant::tertiary, ThemeButtonSize::m }, this);
    decline->setObjectName(FriendsIds::declineButton);
    auto* accept = new ButtonView(kAccept, { ThemeButtonVariant::primary, ThemeButtonSize::m }, this);
    accept->setObjectName(FriendsIds::acceptButton);
    layout->addWidget(decline);
    layout->addWidget(accept);
    // The lambdas hold their own copy of the request, because the constructor's reference may be
    // gone by the time of a click. With this as the context object, the connections end with the
    // row.
    connect(decline, &QAbstractButton::clicked, this, [this, request] { Q_EMIT declined(request); });
    connect(accept, &QAbstractButton::clicked, this, [this, request] { Q_EMIT accepted(request); });
}

void FriendRequestRowView::paintEvent(QPaintEvent*)
{
    if (!m_showsDivider)
        return;
    QPainter painter(this);
    // The strip lies inside the widget's bottom edge, so a row 60 high is filled from 59 to 60.
    painter.fillRect(QRectF(0, height() - 1, width(), 1),
        ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.border.default_)));
}

} // namespace tarnwick
