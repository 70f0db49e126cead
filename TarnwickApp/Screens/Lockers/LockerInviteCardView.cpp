/*
 * Shows a locker's invitation by rebuilding one body widget from the view model's state: rows with
 * the code and link, an error text, or placeholders. Each stateChanged signal leads to render(),
 * which swaps the old body for a new one. What the body can't hold across a swap, which item reads
 * "Copied" and the open confirmation popup, lives in members of the card. A reset goes from the
 * row's button to the popup over the window, and on to the view model only when confirmed.
 */
#include "TarnwickApp/Screens/Lockers/LockerInviteCardView.h"

#include "TarnwickApp/Screens/Lockers/LockerRowParts.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr LocalizedText kInviteTitle { "Mac", "lockers.invite.title", "Invite" };
constexpr LocalizedText kCodeTitle { "Mac", "lockers.invite.code.title", "Invite code" };
constexpr LocalizedText kLinkTitle { "Mac", "social.invite.link", "Invite link" };
constexpr LocalizedText kResetTitle { "Mac", "lockers.invite.reset.title", "Reset code" };
constexpr LocalizedText kResetSubtitle { "Mac", "lockers.invite.reset.subtitle",
    "Stops the current code and link working" };
constexpr LocalizedText kResetFailed { "Mac", "lockers.invite.reset.failed",
    "Couldn't reset the code. Try again." };
constexpr LocalizedText kResetButton { "Mac", "lockers.invite.reset.button", "Reset" };
constexpr LocalizedText kCopied { "Mac", "social.invite.copied", "Copied" };
constexpr LocalizedText kConfirmTitle { "Mac", "lockers.invite.reset.confirm.title",
    "Reset the invite code?" };
constexpr LocalizedText kConfirmMessage { "Mac", "lockers.invite.reset.confirm.message",
    "The current code and link will stop working. Requests already sent stay pending." };
constexpr LocalizedText kConfirmButton { "Mac", "lockers.invite.reset.confirm.button", "Reset Code" };
constexpr LocalizedText kLoadingValue { "Mac", "social.invite.loading", "Loading" };

ButtonView* inviteRowButton(const LocalizedText& text, ThemeButtonVariant variant, const QString& name,
    ThemeButtonRole role = ThemeButtonRole::regular)
{
    ButtonView::Options options { variant, ThemeButtonSize::m };
    options.role = role;
    auto* button = new ButtonView(text, options);
    button->setObjectName(name);
    return button;
}

// A row like a settings row whose subtitle is a pulsing bar of the given width.
QWidget* skeletonRow(const LocalizedText& title, int width, bool showsDivider)
{
    auto* row = acrossColumn(new LockerDividedRow(showsDivider));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, LockerLinkRow::verticalPadding, 0, LockerLinkRow::verticalPadding);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    texts->addWidget(new ThemedLabel(
        title, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single));
    auto* bar = new LoadingSkeleton(&ThemeRadii::sm, 14);
    bar->setFixedWidth(width);
    // Layout margins are whole pixels, so the theme's padding is rounded first.
    const int pad = qRound(ThemePadding::standard().xxs);
    auto* holder = new QWidget;
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, pad, 0, pad);
    holderLayout->addWidget(bar, 0, Qt::AlignLeft);
    texts->addWidget(holder);
    layout->addWidget(texts, 1);
    layout->addSpacing(8);
    // The pulsing bar has no words, so the row itself tells assistive tools its title and that the
    // value is loading.
    row->setAccessibleName(title.resolve());
    row->setAccessibleDescription(kLoadingValue.resolve());
    return row;
}

} // namespace

LockerInviteCardView::LockerInviteCardView(LockerInviteViewModel& viewModel, CopyText copy, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_copy(std::move(copy))
{
    setObjectName(LockersIds::inviteCard);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_viewModel, &LockerInviteViewModel::stateChanged, this, &LockerInviteCardView::render);
    // The first body comes from the state as it is now; later ones wait for stateChanged or a
    // change made by the card.
    render();
}

// If the window was destroyed first and took the popup with it, the QPointer is already null and
// the delete does nothing.
LockerInviteCardView::~LockerInviteCardView()
{
    // The popup lives over the window, not inside the card.
    delete m_resetConfirmation;
}

void LockerInviteCardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A code already held is kept, so hiding and showing the card again, or moving it to another
    // parent, starts no new fetch.
    if (!m_viewModel.state().code)
        m_viewModel.fetchCode();
}

// The code decides first. With a code and a link the rows appear, even beside an error. With an
// error and no code only the error text appears. Everything else gets placeholders, including a
// code for which there is no link yet.
void LockerInviteCardView::render()
{
    const LockerInviteViewModel::State& state = m_viewModel.state();
    const std::optional<QUrl> link = m_viewModel.inviteLink();
    QWidget* next = nullptr;
    if (state.code && link) {
        // An error next to a code is taken as a failed reset: the old code stays on show and the
        // reset row reports the failure. The link is percent-encoded, and the row shows the same
        // string its button copies.
        next = makeRows(
            *state.code, link->toString(QUrl::FullyEncoded), state.error != nullptr, state.isResetting);
    } else if (state.error && !state.code) {
        auto* text = new ThemedLabel(errorDescription(state.error), FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap);
        text->setObjectName(LockersIds::inviteError);
        next = text;
    } else {
        next = makePlaceholders();
    }
    if (m_body) {
        // The clicked button may be inside the old body: let it finish first.
        m_body->hide();
        // Hiding takes the old body out of sight and out of the layout now, while deletion waits
        // for the event loop. Without it both bodies would take up room until then.
        m_body->deleteLater();
    }
    m_body = next;
    layout()->addWidget(m_body);
}

QWidget* LockerInviteCardView::makeRows(
    const QString& code, const QString& link, bool resetFailed, bool resetting)
{
    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* copyCode = inviteRowButton(m_copied == Copied::code ? kCopied : ButtonLabels::copy,
        ThemeButtonVariant::tertiary, LockersIds::copyCode);
    // The lambda holds its own copy of the text, since the reference passed in belongs to the view
    // model's state and the click comes long after this call.
    connect(copyCode, &QAbstractButton::clicked, this, [this, code] { copy(Copied::code, code); });
    // The code shown is on its way out while a reset runs: nothing to copy.
    copyCode->setEnabled(!resetting);
    auto* codeRow = new SettingsRowView(kCodeTitle, code, true, copyCode);
    // The name goes on the whole row, not on the label with the code inside it; the link and reset
    // rows do the same.
    codeRow->setObjectName(LockersIds::inviteCode);
    rows->addWidget(acrossColumn(codeRow));

    auto* copyLink = inviteRowButton(m_copied == Copied::link ? kCopied : ButtonLabels::copy,
        ThemeButtonVariant::tertiary, LockersIds::copyLink);
    connect(copyLink, &QAbstractButton::clicked, this, [this, link] { copy(Copied::link, link); });
    copyLink->setEnabled(!resetting);
    auto* linkRow = new SettingsRowView(kLinkTitle, link, true, copyLink);
    linkRow->setObjectName(LockersIds::inviteLink);
    rows->addWidget(acrossColumn(linkRow));

    auto* reset = inviteRowButton(kResetButton, ThemeButtonVariant::tertiary, LockersIds::resetCode);
    reset->setBusy(resetting);
    connect(reset, &QAbstractButton::clicked, this, &LockerInviteCardView::presentResetConfirmation);
    auto* resetRow
        = new SettingsRowView(kResetTitle, resetFailed ? kResetFailed : kResetSubtitle, false, reset);
    resetRow->setObjectName(LockersIds::resetSubtitle);
    rows->addWidget(acrossColumn(resetRow));
    return new SettingsCardView(kInviteTitle, std::nullopt, rows);
}

QWidget* LockerInviteCardView::makePlaceholders()
{
    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rows->addWidget(skeletonRow(kCodeTitle, 90, true));
    rows->addWidget(skeletonRow(kLinkTitle, 260, true));
    rows->addWidget(skeletonRow(kResetTitle, 200, false));
    auto* card = new SettingsCardView(kInviteTitle, std::nullopt, rows);
    card->setObjectName(LockersIds::invitePlaceholders);
    return card;
}

void LockerInviteCardView::copy(Copied item, const QString& text)
{
    if (m_copy)
        m_copy(text);
    // A second click on the same button copies again but needs no redraw, as it already reads
    // "Copied". Copying the link after the code moves the mark: the code's button goes back to
    // Copy, because m_copied holds one item.
    if (m_copied == item)
        return;
    m_copied = item;
    render();
}

void LockerInviteCardView::presentResetConfirmation()
{
    // A redraw can bring a new Reset button while the popup is open; this keeps a second click
    // from stacking another popup.
    if (m_resetConfirmation)
        return;
    ConfirmPopupView::Content content;
    content.title = kConfirmTitle;
    content.subtitle = kConfirmMessage;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = kConfirmButton;
    content.confirmRole = ThemeButtonRole::destructive;
    auto* confirm = new ConfirmPopupView(content);
    confirm->setObjectName(LockersIds::resetConfirm);
    confirm->confirmButton()->setObjectName(QStringLiteral("lockerInviteResetConfirmButton"));
    confirm->cancelButton()->setObjectName(QStringLiteral("lockerInviteResetCancel"));
    // Over the whole window, as a dialog: the card is too small to hold it.
    QWidget* host = window();
    auto* sheet = new PopupSheet(confirm, host);
    m_resetConfirmation = sheet;
    connect(confirm, &ConfirmPopupView::finished, this, [this](ConfirmPopupView::Result result) {
        // It closes at once, whatever was chosen; the button that chose may still be on the stack.
        if (PopupSheet* shown = m_resetConfirmation) {
            // Cleared by hand because the sheet lives on until the event loop deletes it; until
            // then the QPointer would still report an open popup and refuse a new one.
            m_resetConfirmation = nullptr;
            shown->hide();
            shown->deleteLater();
        }
        if (result == ConfirmPopupView::Result::confirmed)
            confirmReset();
    });
    // At least popupWidth wide, centred across, with a third of the spare height above it. A 400
    // by 200 sheet in a 1000 by 800 window lands at x 300, y 200. In a window lower than the
    // sheet, y stops at 0 so the top stays visible.
    const QSize size = sheet->sizeHint().expandedTo(QSize(ConfirmPopupView::popupWidth, 0));
    sheet->setGeometry(QRect(
        QPoint((host->width() - size.width()) / 2, std::max(0, (host->height() - size.height()) / 3)), size));
    sheet->show();
    sheet->raise();
    confirm->setFocus();
}

void LockerInviteCardView::confirmReset()
{
    // "Copied" spoke of the code about to be replaced, so both buttons go back to Copy before the
    // reset starts.
    m_copied = Copied::nothing;
    // The view model outlives the card: the reset finishes even when the card has gone.
    m_viewModel.resetCode();
    // m_copied is not part of the view model's state, so the card redraws itself rather than count
    // on stateChanged.
    render();
}

} // namespace tarnwick
