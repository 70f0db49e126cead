/*
 * Shows the keys section as a card of rows that follows the view model's state, above a fixed
 * footnote. The constructor builds the frame once and keeps the rows' layout; each stateChanged
 * then reaches render(), which empties that layout and fills it again for the state's card.
 * Nothing is carried over from the earlier rows, so a row must be complete when it is added. The
 * view holds the view model by reference, and the model must live as long as the view can send it
 * clicks.
 */
#include "Tarnwick_Mac/Screens/Settings/KeysSettingsView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/LoadingSkeleton.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsCard.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsIds.h"
#include "Tarnwick_Mac/Settings/SettingsTexts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr int keyPictureWidth = 72;
constexpr int keyPictureHeight = 48;
constexpr int keyNameSkeletonWidth = 120;
constexpr double keyNameSkeletonHeight = 14;

// The picture's frame; the picture itself is not drawn yet, so it keeps the placeholder shape.
QWidget* keyPicture()
{
    // Made without a parent: whoever puts the picture into a row's layout or hands it to a row
    // view gives it one.
    auto* picture = new LoadingSkeleton(&ThemeRadii::sm);
    picture->setFixedSize(keyPictureWidth, keyPictureHeight);
    return picture;
}

QWidget* keySkeletonRow()
{
    auto* row = new QWidget;
    row->setObjectName(SettingsIds::keysLoading);
    // The skeleton shapes carry no text, so the accessible name is what tells a screen reader that
    // the keys are loading.
    row->setAccessibleName(SettingsTexts::keysLoading.resolve());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 12);
    auto* name = new LoadingSkeleton(&ThemeRadii::sm, keyNameSkeletonHeight, row);
    name->setFixedWidth(keyNameSkeletonWidth);
    layout->addWidget(name);
    // The stretch takes the spare width, which keeps the name at the left edge and the picture at
    // the right.
    layout->addStretch(1);
    layout->addWidget(keyPicture());
    return row;
}

} // namespace

KeysSettingsView::KeysSettingsView(KeysSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(SettingsIds::keys);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(column);

    auto* rows = new QWidget;
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    // No spacing or margins here, so the rows touch and the space around their content has to come
    // from the rows.
    m_rows->setSpacing(0);
    column->addWidget(settingsCard(SettingsTexts::keysCard, rows, column));
    auto* footnote = new ThemedLabel(SettingsTexts::keysFootnote, FontStyleToken::bodyLongForm,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, column);
    footnote->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(footnote);

    connect(&viewModel, &KeysSettingsViewModel::stateChanged, this, &KeysSettingsView::render);
    // The signal reports later changes only, so the state that already holds is drawn here;
    // without this the card would start empty.
    render(viewModel.state());
}

void KeysSettingsView::render(const KeysSettingsViewModel::State& state)
{
    // The rows shown may be sending the click that led here: they go from the event loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() leaves the widget alive until the event loop runs, so it is hidden now
            // to keep old and new rows from showing together.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget: the two are freed separately.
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
        // The third argument is true for each row with another below it: three keys give true,
        // true, false, and a single key gives false.
        for (int i = 0; i < state.keys.size(); ++i) {
            // The name as the backend gives it, never looked up.
            auto* row = new SettingsRowView(
                state.keys[i].name, std::nullopt, i + 1 < state.keys.size(), keyPicture());
            row->setObjectName(SettingsIds::keyRow);
            m_rows->addWidget(row);
        }
        break;
    }
}

} // namespace tarnwick
