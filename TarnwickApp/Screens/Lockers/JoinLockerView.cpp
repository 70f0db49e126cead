/*
 * Shows one of two things in the popup: the code entry form, or a page built from the lookup's
 * result. The view model's stateChanged drives render, which sets the form and busy buttons
 * directly and replaces the page only when what it draws has changed. The page's buttons call back
 * into the view model, whose next state brings the next page or the form. The last state is kept
 * in m_shown, and comparing with it decides whether a page can stay.
 */
#include "TarnwickApp/Screens/Lockers/JoinLockerView.h"

#include "TarnwickApp/Screens/Lockers/LockerRowParts.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

using JoinPageKind = JoinLockerPage::Kind;

// The page drawn for a lookup's page: looking the code up keeps the form with Find busy, sending the
// request keeps the preview with Ask to Join busy.
std::optional<JoinPageKind> drawnJoinPage(const std::optional<JoinLockerPage>& page)
{
    // nullopt stands for the entry form, so having no page and still loading draw the same thing.
    if (!page || page->kind == JoinPageKind::loading)
        return std::nullopt;
    return page->kind == JoinPageKind::inviteSending ? JoinPageKind::inviteSummary : page->kind;
}

constexpr LocalizedText kJoinTitle { "Mac", "lockers.join.title", "Join a locker" };
constexpr LocalizedText kEntryHint { "Mac", "lockers.join.entry.subtitle",
    "Enter the locker's invite code or paste its link." };
constexpr LocalizedText kJoinPlaceholder { "Mac", "lockers.join.entry.placeholder", "Invite code or link" };
constexpr LocalizedText kJoinInvalid { "Mac", "lockers.join.entry.invalid",
    "That doesn't look like a locker invite code or link." };
constexpr LocalizedText kJoinSend { "Mac", "lockers.join.send", "Ask to Join" };
constexpr LocalizedText kJoinSent { "Mac", "lockers.join.sent",
    "Request sent. You'll join once the admin lets you in." };
constexpr LocalizedText kJoinPending { "Mac", "lockers.join.pending",
    "You've already asked to join. The admin hasn't replied yet." };
constexpr LocalizedText kJoinMember { "Mac", "lockers.join.alreadyAMember",
    "You're already in this locker." };
constexpr LocalizedText kJoinNotFound { "Mac", "lockers.join.notFound", "We couldn't find that locker." };
constexpr int kJoinPopupWidth = 440;

} // namespace

// Once m_entry is wired to the view model, the closing render call draws the current state, since
// stateChanged reports only later changes.
JoinLockerView::JoinLockerView(JoinLockerPopupViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_entry(this, kJoinPopupWidth, { kJoinTitle, kEntryHint, kJoinPlaceholder, kJoinInvalid },
          { LockersIds::joinField, LockersIds::joinInvalid, LockersIds::joinClose, LockersIds::joinFind })
{
    setObjectName(LockersIds::joinPopup);
    m_entry.connectTo(m_viewModel);
    connect(&m_viewModel, &JoinLockerPopupViewModel::stateChanged, this, &JoinLockerView::render);
    render(m_viewModel.state());
}

// The form and busy flags are set on every call, before the early return, because they can change
// while the page stays the same.
void JoinLockerView::render(const JoinLockerPopupViewModel::State& state)
{
    m_entry.showInput(state.input, state.isInputInvalid);
    const std::optional<JoinPageKind> drawn = drawnJoinPage(state.page);
    const bool finding = state.page && state.page->kind == JoinPageKind::loading;
    m_entry.form->setVisible(!drawn);
    m_entry.form->setEnabled(!finding);
    m_entry.find->setVisible(!drawn);
    m_entry.find->setBusy(finding);
    // During a lookup the button's enabled state is left alone; canFind decides it again once the
    // lookup ends.
    if (!finding)
        m_entry.find->setEnabled(state.canFind());
    const bool sending = state.page && state.page->kind == JoinPageKind::inviteSending;
    // This reaches the button of a page already on screen. A page built further down does not
    // exist yet, so makePage sets its button itself.
    for (auto* send : findChildren<ButtonView*>(LockersIds::joinSend))
        send->setBusy(sending);

    // Sending keeps the summary's page (only its button turns busy), and finding keeps the form.
    const bool samePage = m_built && m_shown && drawnJoinPage(m_shown->page) == drawn
        && m_shown->preview == state.preview
        && (!drawn || drawn == JoinPageKind::inviteSummary || m_shown->page == state.page);
    // The new state is stored even when the page stays, so the next call compares with the latest
    // one. For example, going from inviteSummary to inviteSending draws inviteSummary both times,
    // so with an unchanged preview the row survives and only its button turns busy. Two
    // inviteError pages that compare unequal are rebuilt, as their text may differ.
    m_shown = state;
    if (samePage)
        return;
    m_built = true;
    if (m_page) {
        // The click that led here may come from a button on this page, so the page is hidden now
        // and deleted once control is back in the event loop. Clearing the pointer keeps later
        // calls off the dying widget.
        m_page->hide();
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (drawn) {
        m_page = makePage(state);
        // The page goes in at a fixed position in the popup's layout instead of at its end.
        m_entry.layout->insertWidget(CodeEntryPopup::pageIndex, m_page);
    } else if (isVisible()) {
        // When the form comes back, typing can start at once. The first render runs in the
        // constructor, before the popup is visible, and takes no focus.
        m_entry.field->setFocus();
    }
}

// Serves both uses of the locker's preview: with the send button on the summary page, and without
// it above a message. The button gets the object name that render and makePage search for when
// they set it busy.
QWidget* JoinLockerView::previewRow(const LockerInvitePreview& preview, bool withSend)
{
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    row->addWidget(new ThemeIconView(ImageResources::Icons::lockers, &ThemeIconSizes::xxl));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    auto* name = new ThemedLabel(preview.name, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, texts);
    name->setObjectName(LockersIds::joinPreviewName);
    texts->addWidget(name);
    texts->addWidget(new ThemedLabel(preview.description, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrapInsideWords, texts));
    texts->addWidget(new ThemedLabel(
        localizedCount("Mac", "lockers.memberCount", "%n members", preview.memberCount),
        FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts));
    row->addWidget(texts, 1);
    if (withSend) {
        row->boxLayout()->addSpacing(8);
        auto* send = new ButtonView(
            kJoinSend, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m }, row);
        send->setObjectName(LockersIds::joinSend);
        connect(send, &QAbstractButton::clicked, &m_viewModel, &JoinLockerPopupViewModel::sendRequest);
        row->addWidget(send);
    }
    return row;
}

// Needs state.page to be set. The only caller, render, calls it when drawnJoinPage returned a
// kind, which rules out both a missing page and loading; the loading case is there to complete the
// switch.
QWidget* JoinLockerView::makePage(const JoinLockerPopupViewModel::State& state)
{
    using Kind = JoinLockerPage::Kind;
    const JoinLockerPage& page = *state.page;
    std::optional<ThemedLabel::Text> problem;
    std::optional<LocalizedText> outcome;
    switch (page.kind) {
    case Kind::loading:
        return nullptr;
    case Kind::inviteSummary:
    case Kind::inviteSending: {
        // The page's own preview comes first, then the one kept in the state, and an empty one if
        // neither is set, so the row is built in any case.
        QWidget* row = previewRow(
            page.lockerPreview ? *page.lockerPreview : state.preview.value_or(LockerInvitePreview {}), true);
        if (auto* send = row->findChild<ButtonView*>(LockersIds::joinSend))
            send->setBusy(page.kind == Kind::inviteSending);
        return row;
    }
    case Kind::lockerIsFull:
        problem = localized("Mac", "lockers.join.full", "This locker is full (%1 members).")
                      .arg(LockerRules::maxMembers);
        break;
    case Kind::lockerNotFound:
        problem = kJoinNotFound;
        break;
    case Kind::joinedMaxLockers:
        problem = localized("Mac", "lockers.join.maxLockers",
            "You've joined the most lockers you can (%1). Leave one to join another.")
                      .arg(LockerRules::maxJoinedLockers);
        break;
    case Kind::inviteError:
        problem = errorDescription(page.error);
        break;
    case Kind::inviteSent:
        outcome = kJoinSent;
        break;
    case Kind::invitePending:
        outcome = kJoinPending;
        break;
    case Kind::alreadyAMember:
        outcome = kJoinMember;
        break;
    }
    auto* block = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    // A full locker shows the preview carried by its page, and the three outcomes show the one
    // kept in the state. The other problems show only their message, even if the state still holds
    // a preview.
    const std::optional<LockerInvitePreview> preview
        = page.kind == Kind::lockerIsFull ? page.lockerPreview : (outcome ? state.preview : std::nullopt);
    if (preview)
        block->addWidget(acrossColumn(previewRow(*preview, false)));
    // Each case that leaves the switch by break sets either problem or outcome, so outcome can be
    // read here whenever problem is empty. A new kind must set one of them too.
    auto* text
        = new ThemedLabel(problem ? *problem : ThemedLabel::Text(*outcome), FontStyleToken::bodyDefault,
            problem ? TARNWICK_COLOUR(ds.status.errorText) : TARNWICK_COLOUR(ds.text.secondary),
            ThemedLabel::Lines::wrap);
    text->setObjectName(LockersIds::joinMessage);
    block->addWidget(acrossColumn(text));
    // Only a problem offers another code. The click leads to tryAnotherCode, and the page goes
    // away when the view model reports its new state.
    if (problem) {
        auto* again = new ButtonView(
            ButtonLabels::tryAnotherCode, { ThemeButtonVariant::tertiary, ThemeButtonSize::m });
        again->setObjectName(LockersIds::joinTryAnother);
        connect(again, &QAbstractButton::clicked, &m_viewModel, &JoinLockerPopupViewModel::tryAnotherCode);
        block->addWidget(again);
    }
    return block;
}

} // namespace tarnwick
