/*
 * Builds the widgets of a popup for entering a code and keeps the field in step with the model's
 * text. The struct is no widget itself: the widget passed in owns what is made here, so the
 * pointers are good only as long as that widget lives. After construction connectTo() sends input
 * to a model, and showInput() brings the model's text back.
 */
#include "TarnwickApp/Screens/Friends/CodeEntryPopup.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tarnwick {

CodeEntryPopup::CodeEntryPopup(QWidget* popup, int width, const Texts& texts, const Names& names)
{
    popup->setFixedWidth(width);
    layout = new QVBoxLayout(popup);
    const int padding = qRound(ThemePadding::standard().xxl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(ThemeSpacing::standard().lg));
    layout->addWidget(new ThemedLabel(texts.title, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, popup));

    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::sm, popup);
    column->addWidget(new ThemedLabel(texts.hint, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    TextInputView::Options fieldOptions;
    fieldOptions.placeholder = texts.placeholder;
    field = new TextInputView(fieldOptions, column);
    field->setObjectName(names.field);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(field);
    invalidText = new ThemedLabel(texts.invalid, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.status.errorText), ThemedLabel::Lines::wrap, column);
    invalidText->setObjectName(names.invalid);
    column->addWidget(invalidText);
    form = column;
    layout->addWidget(form);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(ThemeSpacing::standard().sm));
    buttons->addStretch(1);
    close
        = new ButtonView(ButtonLabels::close, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
    close->setObjectName(names.close);
    find = new ButtonView(
        ButtonLabels::find, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    find->setObjectName(names.find);
    buttons->addWidget(close);
    buttons->addWidget(find);
    // The buttons are the third item, at index 2, so a page inserted at pageIndex lands just above
    // them. An item added or removed before this point has to be matched in pageIndex. Adding the
    // row to the popup's layout also gives the two buttons their parent.
    layout->addLayout(buttons);

    escape = new QShortcut(QKeySequence(Qt::Key_Escape), popup);
    // Escape works while the popup or a widget inside it has the focus; elsewhere in the window
    // the key is left alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
}

void CodeEntryPopup::showInput(const QString& input, bool isInvalid)
{
    // Typed text goes to the model and comes back here unchanged. Setting it again would move the
    // cursor to the end, which would disturb typing in the middle of a code.
    if (field->text() != input) {
        // Text that comes from the model must not be reported back to it as typing.
        const QSignalBlocker blocker(field);
        field->setText(input);
    }
    // An empty optional takes the error mark away without calling the input valid.
    field->setValid(isInvalid ? std::optional(false) : std::nullopt);
    invalidText->setVisible(isInvalid);
}

QLineEdit* CodeEntryPopup::fieldLine() const
{
    return field->lineEdit();
}

} // namespace tarnwick
