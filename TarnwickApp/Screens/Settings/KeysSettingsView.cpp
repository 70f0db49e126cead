/*
 * Builds the keys section as one card with a wrapped footnote under it, and rebuilds the card's
 * rows from the view model's state. The constructor lays out an empty card, connects stateChanged
 * to render and then calls render itself, so the first rows don't wait for a signal. Each render
 * throws the old rows away and makes new ones for the card kind in the state: signed out, failed,
 * loading, empty or listed. Only a change of kind takes a picture of the old rows to fade from.
 * The failed card's button calls tryAgain on the view model, whose next stateChanged comes back
 * through render.
 */
#include "TarnwickApp/Screens/Settings/KeysSettingsView.h"

#include "TarnwickApp/Screens/Common/RemoteImage.h"
#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ExternalImage.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr int keyPictureWidth = 72;
constexpr int keyPictureHeight = 48;
constexpr int keyNameSkeletonWidth = 120;
constexpr double keyNameSkeletonHeight = 14;

// The input border drawn over the picture, inside its edge.
class KeyPictureBorder final : public QWidget
{
public:
    explicit KeyPictureBorder(QWidget* parent)
        : QWidget(parent)
    {
        // The border covers the whole frame, so without this it would take the mouse events meant
        // for the picture below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ThemePainting::paintBorder(painter, QRectF(rect()), ThemeEnvironment::themeFor(this), &ThemeRadii::sm,
            &ThemeStrokes::xs, TARNWICK_COLOUR(ds.border.input), ThemeBorderPlacement::inside);
    }
};

// The design's picture in its frame, or the pulsing placeholder while there is no address to load.
QWidget* keyPicture(RemoteImageLoader* images, const std::optional<QUrl>& url)
{
    auto* frame = new QWidget;
    frame->setFixedSize(keyPictureWidth, keyPictureHeight);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both a loader and an address are needed; with either missing the frame keeps its 72 by 48
    // size and shows the skeleton, so rows stay the same height with or without a picture.
    if (images && url) {
        auto* picture = remoteImage(*images, url->toString(), frame);
        picture->setCornerRadius(ThemeEnvironment::themeFor(frame).radii.sm);
        layout->addWidget(picture);
    } else {
        layout->addWidget(new LoadingSkeleton(&ThemeRadii::sm, std::nullopt, frame));
    }
    auto* border = new KeyPictureBorder(frame);
    // The border is in no layout, so its geometry is set by hand. That is enough because
    // setFixedSize has already resized the frame to 72 by 48 and the size doesn't change later.
    border->setGeometry(frame->rect());
    border->raise();
    return frame;
}

QWidget* keySkeletonRow()
{
    auto* row = new QWidget;
    row->setObjectName(SettingsIds::keysLoading);
    row->setAccessibleName(SettingsTexts::keysLoading.resolve());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 12);
    auto* name = new LoadingSkeleton(&ThemeRadii::sm, keyNameSkeletonHeight, row);
    name->setFixedWidth(keyNameSkeletonWidth);
    layout->addWidget(name);
    layout->addStretch(1);
    layout->addWidget(keyPicture(nullptr, std::nullopt));
    return row;
}

} // namespace

KeysSettingsView::KeysSettingsView(
    KeysSettingsViewModel& viewModel, RemoteImageLoader* images, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_images(images)
{
    setObjectName(SettingsIds::keys);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(column);

    auto* rows = new QWidget;
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Kept as a member because render empties and refills this layout, and reaches the card's
    // content widget through its parentWidget.
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addWidget(settingsCard(SettingsTexts::keysCard, rows, column));
    auto* footnote = new ThemedLabel(SettingsTexts::keysFootnote, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, column);
    footnote->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(footnote);

    connect(&viewModel, &KeysSettingsViewModel::stateChanged, this, &KeysSettingsView::render);
    render(viewModel.state());
}

void KeysSettingsView::render(const KeysSettingsViewModel::State& state)
{
    // From the placeholder to the keys (or to a sign-out, a failure): the card's rows fade over.
    QWidget* rows = m_rows->parentWidget();
    // Taken before the rows are removed, while there is still something to picture. The pixmap
    // stays null on the first render, when m_shownCard is empty, and when the kind is unchanged,
    // such as a listed card getting a new set of keys.
    const QPixmap before = m_shownCard && *m_shownCard != state.card
        ? SnapshotTransition::snapshot(rows, UnderReducedMotion::play)
        : QPixmap();
    m_shownCard = state.card;
    // The rows shown may be sending the click that led here: they go from the event loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater leaves the widget a child of the card until the event loop runs, so it
            // is hidden now to keep it from showing among the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting the item doesn't delete the
        // widget it held.
        delete item;
    }
    using Card = KeysSettingsViewModel::Card;
    switch (state.card) {
    case Card::signedOut:
        m_rows->addWidget(new SettingsRowView(SettingsTexts::keysSignedOut, std::nullopt, false));
        break;
    case Card::failed: {
        auto* retry = new ButtonView(ButtonLabels::tryAgain,
            { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::regular });
        retry->setObjectName(SettingsIds::keysTryAgain);
        connect(retry, &ButtonView::clicked, &m_viewModel, &KeysSettingsViewModel::tryAgain);
        m_rows->addWidget(new SettingsRowView(SettingsTexts::keysLoadFailed, std::nullopt, false, retry));
        break;
    }
    case Card::loading:
        m_rows->addWidget(keySkeletonRow());
        break;
    case Card::empty:
        m_rows->addWidget(
            new SettingsRowView(SettingsTexts::keysEmpty, SettingsTexts::keysEmptySubtitle, false));
        break;
    case Card::listed:
        // The third argument is true for every row but the last: with three keys it is true, true,
        // false.
        for (int i = 0; i < state.keys.size(); ++i) {
            // The name as the backend gives it, never looked up.
            auto* row = new SettingsRowView(state.keys[i].name, std::nullopt, i + 1 < state.keys.size(),
                keyPicture(m_images, state.keys[i].imageURL));
            // All key rows share this object name, so a lookup by name must gather every match and
            // tell them apart by order or text.
            row->setObjectName(SettingsIds::keyRow);
            m_rows->addWidget(row);
        }
        break;
    }
    // Each case breaks rather than returns, so this runs after every rebuild, with the new rows
    // already in the layout.
    SnapshotTransition::crossFade(
        rows, before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
}

} // namespace tarnwick
