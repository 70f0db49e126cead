/*
 * Shows the popup that asks whether to go on with the new account or keep the old one, each on a
 * card with its e-mail address and a button. The constructor builds the widgets once, and after
 * that render() only switches between the cards and a spinner. A click goes straight to the view
 * model; the view changes when the model answers with isWorkingChanged. render() uses the overlay,
 * the cards' opacity effect and the spinner, so all of them must exist before its first call.
 */
#include "TarnwickApp/Screens/Account/AccountMismatchView.h"

#include "TarnwickApp/Account/AccountMismatchViewModel.h"
#include "TarnwickApp/Screens/Account/AccountIds.h"
#include "TarnwickApp/Screens/Account/AccountTexts.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// A row's title holding an e-mail address, which breaks inside itself rather than run past the card.
ThemedLabel* emailLabel(SettingsRowView* row)
{
    // Finds the label by its general row title name, so this must run before the caller renames
    // it; a second call for the same row would find nothing and use a null pointer.
    auto* label = row->findChild<ThemedLabel*>(ComponentIds::rowTitle);
    label->setLines(ThemedLabel::Lines::wrapInsideWords);
    return label;
}

} // namespace

AccountMismatchView::AccountMismatchView(AccountMismatchViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(AccountIds::accountMismatchView);
    setFixedWidth(popupWidth);
    // Lets the view itself take keyboard focus, so that key presses such as Escape can reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);

    auto* outer = new QVBoxLayout(this);
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    m_content = content;
    outer->addWidget(content);

    auto* title = new ThemedLabel(AccountTexts::mismatchTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, content);
    content->addWidget(title);
    auto* subtitle = new ThemedLabel(AccountTexts::mismatchSubtitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, content);
    subtitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    content->addWidget(subtitle);

    // The cards and, over them, the spinner share one cell, so hidden cards keep their place.
    auto* overlay = new QWidget(content);
    // This is the area render() captures and cross-fades; the title and subtitle lie outside it
    // and stay still.
    m_overlay = overlay;
    overlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* grid = new QGridLayout(overlay);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* cards = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, overlay);
    m_cards = cards;
    cards->setObjectName(AccountIds::accountMismatchCards);
    cards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* useNew = new ButtonView(AccountTexts::newButton,
        { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m, ThemeButtonRole::destructive });
    useNew->setObjectName(AccountIds::accountMismatchUseNew);
    auto* newRow
        = new SettingsRowView(m_viewModel.newAccount().email, AccountTexts::newSubtitle, false, useNew);
    emailLabel(newRow)->setObjectName(AccountIds::accountMismatchNewEmail);
    auto* newCard = new SettingsCardView(AccountTexts::newCardTitle, std::nullopt, newRow, cards);
    newCard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cards->addWidget(newCard);

    auto* keepOld = new ButtonView(AccountTexts::oldButton,
        { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m, ThemeButtonRole::regular });
    keepOld->setObjectName(AccountIds::accountMismatchKeepOld);
    auto* oldRow
        = new SettingsRowView(m_viewModel.existingAccount().email, AccountTexts::oldSubtitle, false, keepOld);
    emailLabel(oldRow)->setObjectName(AccountIds::accountMismatchOldEmail);
    auto* oldCard = new SettingsCardView(AccountTexts::oldCardTitle, std::nullopt, oldRow, cards);
    oldCard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cards->addWidget(oldCard);

    grid->addWidget(cards, 0, 0);
    // Created after the cards under the same parent, so it is stacked above them in the shared
    // cell.
    m_spinner = new LoadingSpinner(IconSizeToken::constant(spinnerSize), overlay);
    m_spinner->setObjectName(AccountIds::accountMismatchSpinner);
    grid->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
    content->addWidget(overlay);

    // Opacity is used instead of hiding because a layout gives a hidden widget no space, and the
    // popup would shrink. The cards own the effect once it is set.
    auto* fade = new QGraphicsOpacityEffect(cards);
    cards->setGraphicsEffect(fade);

    connect(useNew, &ButtonView::clicked, &m_viewModel, &AccountMismatchViewModel::chooseNewAccount);
    connect(keepOld, &ButtonView::clicked, &m_viewModel, &AccountMismatchViewModel::chooseOldAccount);
    connect(&m_viewModel, &AccountMismatchViewModel::isWorkingChanged, this, &AccountMismatchView::render);
    applyTheme();
    // Brings the widgets in line with the model's present state, which may already be working.
    // Nothing has been shown yet, so this call does not fade.
    render(m_viewModel.isWorking());
}

// Runs once from the constructor and then on each isWorkingChanged. The first call and a repeated
// value set the widgets without a transition.
void AccountMismatchView::render(bool working)
{
    // The cards and the spinner cross-fade when an action starts or ends (a fade under reduced motion too).
    const bool changes = m_shownWorking.has_value() && *m_shownWorking != working;
    m_shownWorking = working;
    // Must be taken before the widgets change below, since it holds the old look that the
    // cross-fade starts from. It stays null when there is nothing to animate.
    const QPixmap before
        = changes ? SnapshotTransition::snapshot(m_overlay, UnderReducedMotion::play) : QPixmap();
    // Disabling the content disables both buttons inside it, so no second choice can be clicked
    // while the first is being carried out.
    m_content->setEnabled(!working);
    // The cast relies on the constructor having set this kind of effect on the cards; replacing or
    // removing it there would break this line.
    static_cast<QGraphicsOpacityEffect*>(m_cards->graphicsEffect())->setOpacity(working ? 0.0 : 1.0);
    m_spinner->setVisible(working);
    if (!before.isNull())
        SnapshotTransition::crossFade(
            m_overlay, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
}

void AccountMismatchView::keyPressEvent(QKeyEvent* event)
{
    // Only the two buttons end this popup.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from travelling on to a parent widget that might close the
        // popup.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccountMismatchView::changeEvent(QEvent* event)
{
    // The palette change is the cue to read the theme again. applyTheme() sets only margins, not
    // the palette, so it does not trigger itself.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void AccountMismatchView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Layout margins are whole pixels, so the theme's padding is rounded.
    const int pad = qRound(theme.padding.xxl);
    layout()->setContentsMargins(pad, pad, pad, pad);
}

} // namespace tarnwick
