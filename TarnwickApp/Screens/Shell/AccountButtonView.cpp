/*
 * Shows the account state on a painted tile and sends clicks on its two buttons to the view model.
 * Data flows one way: a click calls openAccount() or openSettings(), and what is shown changes
 * when stateChanged brings a new state to render(). The constructor calls render() once itself to
 * show the state that already exists. Sizes and margins come from applyTheme(), which runs again
 * on a palette change, while paintEvent() draws the tile behind the buttons.
 */
#include "TarnwickApp/Screens/Shell/AccountButtonView.h"

#include "TarnwickApp/Screens/Shell/AccountTileButton.h"
#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr LocalizedText kSignIn { "Mac", "settings.account.signIn.title", "Sign in" };
constexpr LocalizedText kLocalOnly { "Mac", "account.unavailable", "Local only" };
constexpr LocalizedText kNoAccountService { "Mac", "account.unavailable.detail",
    "This build has no account service configured" };
constexpr LocalizedText kSettings { "Mac", "page.settings.title", "Settings" };
constexpr double kGearPoints = 14;
constexpr double kGearOpacityAtRest = 0.86;
constexpr double kBorderOpacity = 0.08;

} // namespace

AccountButtonView::AccountButtonView(AccountViewModel& viewModel, RemoteImageLoader& images, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    auto* layout = new QHBoxLayout(this);
    auto* tile = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, this);
    layout->addWidget(tile);

    // True makes this button clear until hovered, so the tile painted by this view shows through;
    // the settings button below passes false and has a fill at rest.
    m_account = new AccountTileButton(true, tile);
    m_account->setObjectName(ShellIds::accountButton);
    auto* accountLayout = new QHBoxLayout(m_account);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    m_accountRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, m_account);
    accountLayout->addWidget(m_accountRow);
    // The member is a plain QWidget pointer, so it is cast back to add children with a stretch
    // factor.
    auto* row = static_cast<RowView*>(m_accountRow);
    m_avatar = new ProfilePictureImageView(images, {}, row);
    m_avatar->setObjectName(ShellIds::accountAvatar);
    // Clicks on the avatar or the name must reach the account button that contains them.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_person = new ThemeIconView(ImageResources::Symbols::personCropCircleFill, &ThemeIconSizes::md,
        TARNWICK_COLOUR(ds.text.onBrand), row);
    m_name = new ThemedLabel(kSignIn, FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.onBrand),
        ThemedLabel::Lines::single, row);
    m_name->setObjectName(ShellIds::accountName);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_avatar);
    row->addWidget(m_person);
    row->addWidget(m_name, 1);
    m_account->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tile->addWidget(m_account, 1);

    m_settings = new AccountTileButton(false, tile);
    m_settings->setObjectName(ShellIds::settingsButton);
    auto* settingsLayout = new QHBoxLayout(m_settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    m_gear = new ThemeIconView(ImageResources::Symbols::gearshapeFill, IconSizeToken::constant(kGearPoints),
        TARNWICK_COLOUR(ds.text.onBrand), m_settings);
    // The widget takes ownership of the effect. render() fetches it again through graphicsEffect()
    // and casts it to this type, so replacing it with another kind of effect would break that
    // cast.
    m_gear->setGraphicsEffect(new QGraphicsOpacityEffect(m_gear));
    settingsLayout->addWidget(m_gear, 0, Qt::AlignCenter);
    m_settings->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tile->addWidget(m_settings);

    connect(m_account, &AccountTileButton::clicked, &m_viewModel, &AccountViewModel::openAccount);
    connect(m_settings, &AccountTileButton::clicked, &m_viewModel, &AccountViewModel::openSettings);
    connect(&m_viewModel, &AccountViewModel::stateChanged, this, &AccountButtonView::render);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyTheme();
    // Runs last because it touches both buttons, the labels and the gear's effect, which must
    // exist by then.
    render(m_viewModel.state());
}

void AccountButtonView::render(const AccountViewModel::State& state)
{
    const AccountSnapshot& account = state.account;
    const bool signedIn = account.status == AccountSnapshot::Status::signedIn;
    // The picture and the person symbol share one place in the row, and exactly one of them is
    // shown: the picture when signed in, the symbol in the other three states.
    m_avatar->setVisible(signedIn);
    m_person->setVisible(!signedIn);
    // The path is passed on only when signed in; in the other states the hidden avatar is left as
    // it was.
    if (signedIn)
        m_avatar->setFilename(account.avatarPath);
    switch (account.status) {
    case AccountSnapshot::Status::signedIn:
        // The name as the account holds it: never looked up, never read as markup.
        m_name->setSource(account.username);
        break;
    case AccountSnapshot::Status::signedOut:
        m_name->setSource(kSignIn);
        break;
    case AccountSnapshot::Status::loading:
        m_name->setSource(LoadingView::standardMessage);
        break;
    case AccountSnapshot::Status::unavailable:
        m_name->setSource(kLocalOnly);
        break;
    }
    // The button works when signed in or signed out. While loading, or with no account service, a
    // click has nothing to open.
    m_account->setEnabled(account.status != AccountSnapshot::Status::loading
        && account.status != AccountSnapshot::Status::unavailable);
    // The short label says "Local only" in the unavailable state, so the tooltip and the
    // accessible name carry the full explanation.
    m_account->setToolTip(
        account.status == AccountSnapshot::Status::unavailable ? kNoAccountService.resolve() : QString());
    // Must come after the switch, since fullText() reads the text that was just put into the
    // label.
    m_account->setAccessibleName(account.status == AccountSnapshot::Status::unavailable
            ? kNoAccountService.resolve()
            : m_name->fullText());
    m_settings->setSelected(state.isSettingsSelected);
    m_settings->setAccessibleDescription(state.isSettingsSelected ? QStringLiteral("selected") : QString());
    // The gear is at full strength while settings is selected and slightly faded, at 0.86,
    // otherwise.
    static_cast<QGraphicsOpacityEffect*>(m_gear->graphicsEffect())
        ->setOpacity(state.isSettingsSelected ? 1.0 : kGearOpacityAtRest);
}

void AccountButtonView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const bool dark = ThemeEnvironment::schemeFor(this) == ColourScheme::dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = rect();
    painter.fillPath(ThemePainting::roundedRect(tile, theme.radii.lg),
        dark ? theme.palette.primary900 : theme.palette.primary800);
    QColor edge = theme.colour(TARNWICK_COLOUR(ds.text.onBrand));
    // Scales the colour's own alpha rather than replacing it: an opaque colour ends at 0.08, a
    // half-clear one at 0.04.
    edge.setAlphaF(edge.alphaF() * kBorderOpacity);
    const double width = theme.strokeOf(&ThemeStrokes::xs);
    painter.setPen(QPen(edge, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width to keep the whole
    // stroke inside the tile. With a width of 1 the path sits at 0.5 and the stroke covers 0 to 1.
    // The radius shrinks by the same amount, which keeps the corners concentric with the fill.
    const double inset = width / 2;
    painter.drawPath(
        ThemePainting::roundedRect(tile.adjusted(inset, inset, -inset, -inset), theme.radii.lg - inset));
}

void AccountButtonView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    else if (event->type() == QEvent::LanguageChange) {
        // resolve() returns a plain string in the language of the moment, so both texts have to be
        // set again when the language changes.
        m_settings->setToolTip(kSettings.resolve());
        m_settings->setAccessibleName(kSettings.resolve());
    }
    QWidget::changeEvent(event);
}

void AccountButtonView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.sm);
    layout()->setContentsMargins(pad, pad, pad, pad);
    const int inner = qRound(theme.padding.xsPlus);
    m_account->layout()->setContentsMargins(inner, inner, inner, inner);
    m_settings->layout()->setContentsMargins(inner, inner, inner, inner);
    const int side = qRound(theme.iconSizes.md);
    m_avatar->setFixedSize(side, side);
    // Clips the avatar to a circle. The mask is in pixels and does not scale, so it is rebuilt
    // from the same side whenever the size is set.
    m_avatar->setMask(QRegion(0, 0, side, side, QRegion::Ellipse));
    m_gear->setFixedSize(side, side);
    m_settings->setToolTip(kSettings.resolve());
    m_settings->setAccessibleName(kSettings.resolve());
}

} // namespace tarnwick
