#pragma once

#include "TarnwickApp/Social/EditLockerPopupViewModel.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;
class TextInputView;

// The edit-locker popup: the locker's name and description, each outlined as invalid while its length
// is out of bounds, Cancel, and Save while something valid has changed. Out of reach while saving.
class EditLockerView final : public QWidget
{
    Q_OBJECT
public:
    explicit EditLockerView(EditLockerPopupViewModel& viewModel, QWidget* parent = nullptr);

private:
    void render(const EditLockerViewModel::State& state);

    EditLockerPopupViewModel& m_viewModel;
    TextInputView* m_name;
    TextInputView* m_description;
    ButtonView* m_save;
};

} // namespace tarnwick
