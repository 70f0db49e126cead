/*
 * Shows the friend code and invite link through one of three alternatives stacked in a single
 * layout: the loaded card, a placeholder card or an error text. The constructor builds all three
 * once; render() then picks the visible one and fills in the texts from the view model's state.
 * Showing the widget asks the view model to load when it has no code, and the result returns
 * through stateChanged to render(). Copy clicks go to the view model too, and the copied item in
 * its state decides which button of a pair is visible.
 */
#include "TarnwickApp/Screens/Friends/FriendInviteCardView.h"

#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kInviteCardTitle { "Mac", "friends.invite.card.title", "Your friend code" };
constexpr LocalizedText kInviteCodeTitle { "Mac", "friends.invite.code.title", "Friend code" };
constexpr LocalizedText kInviteLinkTitle { "Mac", "social.invite.link", "Invite link" };
constexpr LocalizedText kInviteCopied { "Mac", "social.invite.copied", "Copied" };
constexpr LocalizedText kInviteLoading { "Mac", "social.invite.loading", "Loading" };

// Live, copied and placeholder buttons are built alike here, so they share one style when they
// take each other's place.
ButtonView* inviteCopyButton(const LocalizedText& label, QWidget* parent)
{
    return new ButtonView(label, { ThemeButtonVariant::tertiary, ThemeButtonSize::m }, parent);
}

// The trailing end of a loaded row: "Copy", or "Copied" while that item was the last one copied.
QWidget* copyPair(ButtonView* copy, ButtonView* copied)
{
    auto* pair = new QWidget;
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    // render() shows one button of the pair at a time and a box layout gives a hidden widget no
    // room, so no gap is needed between them.
    layout->setSpacing(0);
    copy->setParent(pair);
    copied->setParent(pair);
    layout->addWidget(copy);
    layout->addWidget(copied);
    return pair;
}

// A row shaped like a settings row with a placeholder bar where the value will be.
class InviteSkeletonRow final : public QWidget
{
public:
    InviteSkeletonRow(const LocalizedText& title, int barWidth, bool showsDivider, QWidget* parent)
        : QWidget(parent)
        , m_showsDivider(showsDivider)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, SettingsRowView::verticalPadding, 0, SettingsRowView::verticalPadding);
        layout->setSpacing(qRound(ThemeSpacing::standard().md));
        auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
        texts->addWidget(new ThemedLabel(
            title, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single));
        auto* bar = new LoadingSkeleton(&ThemeRadii::sm, 14.0);
        bar->setFixedWidth(barWidth);
        auto* barHolder = new QWidget;
        auto* barLayout = new QVBoxLayout(barHolder);
        const int pad = qRound(ThemePadding::standard().xxs);
        barLayout->setContentsMargins(0, pad, 0, pad);
        barLayout->addWidget(bar);
        texts->addWidget(barHolder);
        layout->addWidget(texts, 1);
        layout->addSpacing(SettingsRowView::leastGap);
        auto* copy = inviteCopyButton(ButtonLabels::copy, this);
        copy->setEnabled(false);
        layout->addWidget(copy);
        // The bar has no text for a screen reader, so the row itself carries the title as its name
        // and the loading state as its description.
        setAccessibleName(title.resolve());
        setAccessibleDescription(kInviteLoading.resolve());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_showsDivider)
            return;
        QPainter painter(this);
        // A strip one unit high inside the bottom edge: a row 48 high is filled from 47 to 48. The
        // colour is looked up at paint time.
        painter.fillRect(QRectF(0, height() - 1, width(), 1),
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.border.default_)));
    }

private:
    bool m_showsDivider;
};

} // namespace

// The view model is kept by reference and must outlive this widget.
FriendInviteCardView::FriendInviteCardView(InviteFriendViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(FriendsIds::inviteCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_copyCode = inviteCopyButton(ButtonLabels::copy, nullptr);
    m_copyCode->setObjectName(FriendsIds::inviteCardCopyCode);
    m_copiedCode = inviteCopyButton(kInviteCopied, nullptr);
    m_copyLink = inviteCopyButton(ButtonLabels::copy, nullptr);
    m_copyLink->setObjectName(FriendsIds::inviteCardCopyLink);
    m_copiedLink = inviteCopyButton(kInviteCopied, nullptr);
    auto* codeRow
        = new SettingsRowView(kInviteCodeTitle, QString(), true, copyPair(m_copyCode, m_copiedCode), rows);
    codeRow->setObjectName(FriendsIds::inviteCardCodeRow);
    auto* linkRow
        = new SettingsRowView(kInviteLinkTitle, QString(), false, copyPair(m_copyLink, m_copiedLink), rows);
    linkRow->setObjectName(FriendsIds::inviteCardLinkRow);
    for (SettingsRowView* row : { codeRow, linkRow }) {
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        rows->addWidget(row);
    }
    // The code and the link stand as the rows' subtitles, as the backend gave them.
    m_code = codeRow->findChild<ThemedLabel*>(ComponentIds::rowSubtitle);
    // findChild() returns null when the row has no label of that name, so later uses of both
    // pointers are guarded.
    m_link = linkRow->findChild<ThemedLabel*>(ComponentIds::rowSubtitle);
    // The link has no spaces to break at: it breaks anywhere rather than being cut.
    if (m_link)
        m_link->setLines(ThemedLabel::Lines::wrapInsideWords);
    m_loaded = new SettingsCardView(kInviteCardTitle, std::nullopt, rows, this);
    layout->addWidget(m_loaded);

    auto* placeholders = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    placeholders->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    placeholders->addWidget(new InviteSkeletonRow(kInviteCodeTitle, 90, true, placeholders));
    placeholders->addWidget(new InviteSkeletonRow(kInviteLinkTitle, 260, false, placeholders));
    m_loading = new SettingsCardView(kInviteCardTitle, std::nullopt, placeholders, this);
    m_loading->setObjectName(FriendsIds::inviteCardLoading);
    layout->addWidget(m_loading);

    m_error = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.status.errorText),
        ThemedLabel::Lines::wrap, this);
    m_error->setObjectName(FriendsIds::inviteCardError);
    layout->addWidget(m_error);

    // Both buttons of a pair trigger the copy, so the user can copy again while the copied form is
    // showing.
    for (ButtonView* button : { m_copyCode, m_copiedCode })
        connect(button, &QAbstractButton::clicked, &m_viewModel, &InviteFriendViewModel::copyCode);
    for (ButtonView* button : { m_copyLink, m_copiedLink })
        connect(button, &QAbstractButton::clicked, &m_viewModel, &InviteFriendViewModel::copyLink);
    connect(&m_viewModel, &InviteFriendViewModel::stateChanged, this, &FriendInviteCardView::render);
    // stateChanged reports later changes only, so the present state has to be drawn once here.
    // This comes last because render() uses the cards, the error label and the buttons without
    // null checks.
    render(m_viewModel.state());
}

// Qt also sends this event when a minimised window is restored, so startLoad() can be called then
// too. With a code already held it is not called; after a failed load, showing the widget again
// calls it again.
void FriendInviteCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_viewModel.state().code)
        m_viewModel.startLoad();
}

void FriendInviteCardView::render(const InviteFriendViewModel::State& state)
{
    using Copied = InviteFriendViewModel::CopiedItem;
    const bool hasCode = state.code.has_value();
    // A code wins over an error text: with both present the loaded card stays and the error is
    // hidden. With neither, failed is false as well and the placeholders show, so exactly one of
    // the three is visible in every case.
    const bool failed = !hasCode && !state.errorText.isEmpty();
    m_loaded->setVisible(hasCode);
    m_error->setVisible(failed);
    m_loading->setVisible(!hasCode && !failed);
    m_error->setSource(state.errorText);
    if (m_code)
        m_code->setSource(state.code.value_or(QString()));
    if (m_link)
        m_link->setSource(state.link);
    // The copied field holds a single value, so at most one pair is in its copied form. After the
    // code and then the link are copied, the value is link: the code pair is back to its copy
    // button and the link pair shows the copied one.
    m_copyCode->setVisible(state.copied != Copied::code);
    m_copiedCode->setVisible(state.copied == Copied::code);
    m_copyLink->setVisible(state.copied != Copied::link);
    m_copiedLink->setVisible(state.copied == Copied::link);
}

} // namespace tarnwick
