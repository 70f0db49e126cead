/*
 * Builds the column of inputs a locker popup shows: a name field and a multi-line description
 * field, each followed by a label with its allowed length. The limits come from LockerRules, so
 * the hints follow when a rule changes. The caller gets back plain pointers to the column and both
 * fields.
 */
#include "TarnwickApp/Screens/Lockers/LockerFormFields.h"

#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

namespace tarnwick {
namespace {

constexpr LocalizedText kDescriptionTitle { "Mac", "lockers.form.description", "Description" };

// Each arg() fills the lowest numbered marker left, so `least` has to go in first: 3 and 40 give
// "3 to 40 characters". A translation may place %1 and %2 in either order.
QString lengthHint(int least, int most)
{
    return localized("Mac", "lockers.form.lengthHint", "%1 to %2 characters").arg(least).arg(most);
}

} // namespace

// The column is made without a parent, so the caller has to put it into a widget or layout that
// will own it. Both fields are created as its children and go with it.
LockerFormFields LockerFormFields::make(const LocalizedText& nameTitle,
    std::optional<LocalizedText> namePlaceholder, std::optional<LocalizedText> descriptionPlaceholder,
    const QString& nameId, const QString& descriptionId)
{
    LockerFormFields fields;
    fields.form = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    TextInputView::Options nameOptions;
    nameOptions.title = nameTitle;
    nameOptions.placeholder = namePlaceholder;
    fields.name = new TextInputView(nameOptions, fields.form);
    fields.name->setObjectName(nameId);
    fields.name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fields.form->addWidget(fields.name);
    fields.form->addWidget(new ThemedLabel(
        ComposedText { [] { return lengthHint(LockerRules::nameMinLength, LockerRules::nameMaxLength); } },
        FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    TextInputView::Options descriptionOptions;
    descriptionOptions.title = kDescriptionTitle;
    descriptionOptions.placeholder = descriptionPlaceholder;
    descriptionOptions.isMultiLine = true;
    fields.description = new TextInputView(descriptionOptions, fields.form);
    fields.description->setObjectName(descriptionId);
    fields.form->addWidget(fields.description);
    fields.form->addWidget(new ThemedLabel(ComposedText { [] {
        return lengthHint(LockerRules::descriptionMinLength, LockerRules::descriptionMaxLength);
    } },
        FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap));
    return fields;
}

} // namespace tarnwick
