#pragma once

#include "TarnwickApp/Settings/EditUsernameViewModel.h"

#include <QWidget>
#include <optional>

namespace tarnwick {

class ConfirmPopupView;
class LoadingSpinner;
class TextInputView;
class ThemedLabel;

// The username popup: the field with the rule or the failure under it, Cancel and Save.
class EditUsernameView final : public QWidget
{
    Q_OBJECT
public:
    EditUsernameView(EditUsernameViewModel& viewModel, QWidget* parent = nullptr);

    void render(const EditUsernameViewModel::State& state);

private:
    ConfirmPopupView* m_popup;
    TextInputView* m_field;
    ThemedLabel* m_message;
    QWidget* m_loading;
    std::optional<bool> m_shownLoading;
};

} // namespace tarnwick
