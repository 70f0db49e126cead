#pragma once

#include "TarnwickCore/Localization.h"

#include <optional>

namespace tarnwick {

class ColumnView;
class TextInputView;

// The name and description fields of the create and edit popups, each with its length hint.
struct LockerFormFields
{
    ColumnView* form = nullptr;
    TextInputView* name = nullptr;
    TextInputView* description = nullptr;

    static LockerFormFields make(const LocalizedText& nameTitle, std::optional<LocalizedText> namePlaceholder,
        std::optional<LocalizedText> descriptionPlaceholder, const QString& nameId,
        const QString& descriptionId);
};

} // namespace tarnwick
