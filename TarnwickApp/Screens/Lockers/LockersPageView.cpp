/*
 * Builds the Lockers page body from the view model's state and swaps it whenever that state
 * changes. The constructor listens to stateChanged and draws the current state once; showing the
 * page asks the model to load, and the outcome comes back through render(). render() skips a state
 * it has already drawn, leaves an open locker's body alone while its model is the same, and
 * otherwise replaces the body, with an entrance when the open locker changed. makeBody() tries the
 * shared social frame first, then the detail, then the list. Clicks go to the view model, which
 * answers with a new state.
 */
#include "TarnwickApp/Screens/Lockers/LockersPageView.h"

#include "TarnwickApp/Screens/Common/SocialPageFrame.h"
#include "TarnwickApp/Screens/Lockers/LockerDetailView.h"
#include "TarnwickApp/Screens/Lockers/LockerRowParts.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/CardListPage.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr LocalizedText kLockersTitle { "Mac", "page.lockers.title", "Lockers" };
constexpr LocalizedText kBannerTitle { "Mac", "lockers.banner.title", "Lock in together" };
constexpr LocalizedText kBannerSubtitle { "Mac", "lockers.banner.subtitle",
    "A locker is a group that keeps each other focused. Members see each other's sessions as they happen. "
    "Share a locker's invite link to bring people in, and the admin lets them join." };
constexpr LocalizedText kCreateButton { "Mac", "lockers.create.button", "Create Locker" };
constexpr LocalizedText kEmptyTitle { "Mac", "lockers.empty.title", "No lockers yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "lockers.empty.subtitle",
    "Create a locker for a group, or join one with an invite link." };
constexpr LocalizedText kSignedOutTitle { "Mac", "lockers.signedOut.title", "Sign in to see your lockers" };
constexpr LocalizedText kSignedOutSubtitle { "Mac", "lockers.signedOut.subtitle",
    "Your lockers follow your account." };
constexpr LocalizedText kErrorTitle { "Mac", "lockers.error.title", "Couldn't load your lockers" };
constexpr int kLockerTile = 40;
constexpr int kLockerTileIcon = 28;
constexpr double kLockerTileRadius = 12;

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for each body made from it.
const SocialFrameParts& frameParts()
{
    static const SocialFrameParts parts { kLockersTitle, kSignedOutTitle, kSignedOutSubtitle, kErrorTitle,
        LockersIds::localOnlyCard, LockersIds::signedOutCard, LockersIds::signInButton, LockersIds::loading,
        LockersIds::errorState, LockersIds::errorText, LockersIds::retryButton };
    return parts;
}

// The lockers icon on a rounded tile of the subtle surface.
class LockerIconTile final : public QWidget
{
public:
    explicit LockerIconTile(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(kLockerTile, kLockerTile);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The 28-point icon is centred in the 40-point tile, which leaves 6 points on each side.
        layout->addWidget(
            new ThemeIconView(ImageResources::Icons::lockers, IconSizeToken::constant(kLockerTileIcon)), 0,
            Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up at paint time, so a repaint after a theme change needs no stored
        // colour to be refreshed.
        painter.setBrush(ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.surface.subtle)));
        painter.drawRoundedRect(QRectF(rect()), kLockerTileRadius, kLockerTileRadius);
    }
};

} // namespace

LockersPageView::LockersPageView(LockersViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
    const Clock& clock, CopyText copy, QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_images(images)
    , m_ticks(ticks)
    , m_clock(clock)
    , m_copy(std::move(copy))
{
    // The column is set up once and outlives the bodies; render() changes just what stands inside
    // it.
    m_column = setUpSocialPage(this, LockersIds::page, NarrowColumn::leading);
    m_column->setMaximumWidth(CardListPage::maxWidth);

    connect(&m_viewModel, &LockersViewModel::stateChanged, this, &LockersPageView::render);
    // The signal reports later changes, so the current state has to be drawn by hand. m_rendered
    // is still false here, which keeps this first body from playing an entrance.
    render(m_viewModel.state());
}

void LockersPageView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Runs again at each showing. If the load ends in a state equal to the drawn one, render()
    // returns early and the page does not flicker.
    m_viewModel.load(false);
}

void LockersPageView::render(const LockersViewModel::State& state)
{
    // m_shown is empty before the first render, so the first state never counts as already drawn.
    if (m_shown == state)
        return;
    // The same open locker keeps its page: it follows its own model.
    const bool sameDetail = m_shown && m_shown->shows == LockersViewModel::Shows::detail
        && state.shows == LockersViewModel::Shows::detail && m_shownDetail
        && m_shownDetail == m_viewModel.detail();
    // Recorded even when the detail body is kept, so that the next comparison is made against the
    // newest state. m_shownDetail is a QPointer and turns null when its model is destroyed, so a
    // new model at the same address is not taken for the old one.
    m_shown = state;
    if (sameDetail)
        return;
    // A hidden widget takes no room in a Qt layout, so the old body does not push the new one down
    // while its deletion waits for the event loop.
    if (m_body) {
        // The clicked button may be inside the old body: let it finish first.
        m_body->hide();
        m_body->deleteLater();
    }
    // Opening, closing or switching a locker brings the new page in fading and rising.
    const bool enters = m_rendered && m_shownDetail != m_viewModel.detail()
        && (state.shows == LockersViewModel::Shows::list || state.shows == LockersViewModel::Shows::detail);
    // These two change after `enters` has read their old values. Opening locker A compares null
    // with A and enters; a list that merely gains a row compares null with null and does not.
    m_rendered = true;
    m_shownDetail = m_viewModel.detail();
    m_body = makeBody(state);
    m_column->addWidget(acrossColumn(m_body));
    // On a page that is not on screen nobody would see the entrance, so the body simply stands
    // there.
    if (enters && isVisible()) {
        // In place at once, so the picture that rises is the page as it will stand.
        m_body->show();
        m_column->layout()->activate();
        SnapshotTransition::enter(m_body,
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)), Motion::enterRise,
            Motion::enterSeconds, Motion::enterEase(), UnderReducedMotion::fade);
    }
}

QWidget* LockersPageView::makeBody(const LockersViewModel::State& state)
{
    using Shows = LockersViewModel::Shows;
    // A null frame means the state is not one the shared frame draws, and the choice falls through
    // to the detail or the list.
    if (QWidget* frame = makeSocialFrameBody(
            state.shows, state.errorText, frameParts(), [this] { m_viewModel.presentSignIn(); },
            [this] { m_viewModel.reload(); }))
        return frame;
    if (state.shows == Shows::detail) {
        if (LockerDetailViewModel* detail = m_viewModel.detail())
            return new LockerDetailView(*detail, m_images, m_ticks, m_clock, m_copy);
        // The state can say detail while the model has none to give. An empty widget keeps the
        // result non-null, as render() adds it to the column without a check.
        return new QWidget;
    }
    return makeList(state);
}

// Makes the banner and the card of rows anew from one state. Nothing here is updated in place, so
// what a row shows is fixed until render() builds the next list.
QWidget* LockersPageView::makeList(const LockersViewModel::State& state)
{
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* create
        = new ButtonView(kCreateButton, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    create->setObjectName(LockersIds::createButton);
    auto* join = new ButtonView(
        ButtonLabels::joinLocker, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
    join->setObjectName(LockersIds::joinButton);
    connect(create, &QAbstractButton::clicked, &m_viewModel, &LockersViewModel::presentCreateLocker);
    connect(join, &QAbstractButton::clicked, &m_viewModel, &LockersViewModel::presentJoinLocker);
    content->addWidget(
        acrossColumn(new PageBannerView(lockersPicture, kBannerTitle, kBannerSubtitle, { create, join })));

    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The hint row fills the card when there are no lockers; the loop below then adds nothing.
    if (state.lockers.empty()) {
        auto* empty = acrossColumn(new SettingsRowView(kEmptyTitle, kEmptySubtitle, false));
        empty->setObjectName(LockersIds::emptyRow);
        rows->addWidget(empty);
    }
    for (std::size_t i = 0; i < state.lockers.size(); ++i) {
        const LockerSummary& summary = state.lockers[i];
        auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
        auto* name = new ThemedLabel(summary.name, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
            ThemedLabel::Lines::single);
        name->setObjectName(LockersIds::rowName);
        texts->addWidget(name);
        // The count is captured by value because `summary` refers into a state that may be gone
        // when the text is composed again.
        texts->addWidget(new ThemedLabel(ComposedText { [count = summary.memberCount] {
            return localizedCount("Mac", "lockers.memberCount", "%n members", count);
        } },
            FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single));
        QWidget* pill = nullptr;
        const int requests = summary.inviteCount.value_or(0);
        // A missing count is read as 0. An admin with 3 requests gets the pill; an admin with
        // none, or a member who is not an admin, leaves `pill` null.
        if (summary.isSelfAdmin && requests >= 1) {
            auto* capsule = new Capsule(ComposedText { [requests] {
                return localizedCount("Mac", "lockers.requestCount", "%n requests", requests);
            } },
                { FontStyleToken::labelCompact, TARNWICK_COLOUR(ds.text.primary),
                    TARNWICK_COLOUR(ds.accent.yellow), TARNWICK_COLOUR(ds.accent.yellowStrong),
                    &ThemePadding::sm, &ThemePadding::xxs });
            capsule->setObjectName(LockersIds::requestCount);
            // The yellow pill reads the same in both appearances.
            ThemeEnvironment::forceColourScheme(capsule, ColourScheme::light);
            pill = capsule;
        }
        // The last argument says whether another row follows: with three lockers it is true, true,
        // false.
        auto* row = new LockerLinkRow(new LockerIconTile, texts, pill, i + 1 < state.lockers.size());
        row->setObjectName(LockersIds::lockerRow);
        row->setAccessibleName(summary.name);
        // The id is copied because the click comes long after this loop, when the state it was
        // read from may have been replaced. The click can also lead to this row's own body being
        // replaced, which is why render() defers the deletion.
        const QUuid id = summary.id;
        connect(row, &QAbstractButton::clicked, &m_viewModel, [this, id] { m_viewModel.showLocker(id); });
        rows->addWidget(row);
    }
    auto* card = new SettingsCardView(kLockersTitle, std::nullopt, rows);
    card->setObjectName(LockersIds::listCard);
    content->addWidget(acrossColumn(card));
    return content;
}

} // namespace tarnwick
