/*
 * Shows the avatars as a grid of checkable buttons inside a confirm popup, with a message below.
 * The constructor builds the grid once from the avatars in the current state, and render then only
 * updates rings, message and buttons. A click goes to choose and comes back as a new state, while
 * Save and Cancel go to submit and cancel. The values last shown are remembered so that render can
 * tell whether the selection or the loading state has changed and a fade is due.
 */
#include "TarnwickApp/Screens/Settings/EditProfilePictureView.h"

#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/ProfilePictureImageView.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

namespace {

constexpr int avatarChoiceSize = 56;
constexpr int avatarColumns = 6;

// One avatar of the grid: a round picture, ringed in the brand colour while chosen.
class AvatarChoice final : public QAbstractButton
{
public:
    AvatarChoice(RemoteImageLoader& images, const QString& avatar, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(SettingsIds::avatarChoice);
        // The button shows only a picture, so the avatar string is the name a screen reader gets.
        setAccessibleName(avatar);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(avatarChoiceSize, avatarChoiceSize);
        auto* layout = new QHBoxLayout(this);
        // The margin leaves room for the ring around the picture: 56 less 4 on each side gives a
        // picture of 48.
        layout->setContentsMargins(4, 4, 4, 4);
        auto* picture = new ProfilePictureImageView(images, avatar, this);
        // The picture covers most of the button, so mouse events must pass through it for the
        // button to be clicked.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(picture);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An avatar that is neither chosen nor focused has no ring. When it is both, the brand
        // colour wins over the focus colour.
        if (!isChecked() && !hasFocus())
            return;
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColourToken ring
            = isChecked() ? TARNWICK_COLOUR(ds.text.brand) : TARNWICK_COLOUR(ds.border.focus);
        painter.setPen(QPen(theme.colour(ring), theme.strokes.sm));
        // Half of the pen's width falls outside the ellipse. Moving it in by 1 on each side keeps
        // the stroke from being cut off at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

EditProfilePictureView::EditProfilePictureView(
    EditProfilePictureViewModel& viewModel, RemoteImageLoader& images, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::editPicture);
    auto* detail = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm);
    detail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_grid = new QWidget(detail);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    const QStringList& avatars = viewModel.state().avatars;
    for (int i = 0; i < avatars.size(); ++i) {
        auto* choice = new AvatarChoice(images, avatars[i], m_grid);
        // The handler outlives this loop, so it holds its own copy of the string.
        const QString avatar = avatars[i];
        connect(choice, &QAbstractButton::clicked, &viewModel,
            [&viewModel, avatar] { viewModel.choose(avatar); });
        m_choices.insert(avatar, choice);
        // The index fills the rows from left to right: avatar 8 goes to row 8 / 6 = 1, column 8 %
        // 6 = 2.
        grid->addWidget(choice, i / avatarColumns, i % avatarColumns);
    }
    detail->addWidget(m_grid);
    m_message = new ThemedLabel(QString(), FontStyleToken::captionStrong,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, detail);
    m_message->setObjectName(SettingsIds::pictureMessage);
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    detail->addWidget(m_message);

    ConfirmPopupView::Content content;
    content.title = SettingsTexts::editPictureTitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::save;
    // Both callbacks hold the view model by reference, so it must outlive the popup.
    m_popup = ConfirmPopupView::fill(
        this, content, detail, [&viewModel] { viewModel.submit(); }, [&viewModel] { viewModel.cancel(); });
    connect(&viewModel, &EditProfilePictureViewModel::stateChanged, this, &EditProfilePictureView::render);
    render(viewModel.state());
}

void EditProfilePictureView::render(const EditProfilePictureViewModel::State& state)
{
    // The ring fades from the avatar chosen before to the new one; saving starts or ends: the popup's
    // content fades over.
    const bool loadingChanges = m_shownLoading && *m_shownLoading != state.isLoading;
    QWidget* fades = loadingChanges ? m_grid->parentWidget() : m_grid;
    // The picture of the old look must be taken before anything below changes. On the first render
    // both remembered values are empty, so there is nothing to fade from and the pixmap stays
    // null.
    const QPixmap before = loadingChanges || (m_shownSelected && *m_shownSelected != state.selected)
        ? SnapshotTransition::snapshot(fades, UnderReducedMotion::play)
        : QPixmap();
    m_shownSelected = state.selected;
    m_shownLoading = state.isLoading;
    // The buttons are in no exclusive group, so each one is set here. The keys are unique, which
    // leaves at most one checked, and none when the selection is not in the grid.
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it) {
        it.value()->setChecked(it.key() == state.selected);
        it.value()->update();
    }
    SnapshotTransition::crossFade(
        m_grid, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
    m_grid->setEnabled(!state.isLoading);
    // One label serves both texts, and the loading text takes precedence over an error. With
    // neither, the label is hidden.
    m_message->setSource(
        state.isLoading ? SettingsTexts::editPictureLoading.resolve() : state.error.value_or(QString()));
    m_message->setVisible(state.isLoading || state.error.has_value());
    m_popup->setConfirmDisabled(!state.canSave);
    SnapshotTransition::crossFade(
        fades, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
}

} // namespace tarnwick
