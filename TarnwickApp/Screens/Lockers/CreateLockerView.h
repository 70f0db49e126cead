#pragma once

#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

class ButtonView;
class TextInputView;

// The create-locker popup: the name and description form, Create busy while the locker is made, then the
// new locker's invite card and Open Locker; the limit text when the user administers the most lockers
// allowed; the error with Try Again when making it failed.
class CreateLockerView final : public QWidget
{
    Q_OBJECT
public:
    using CopyText = std::function<void(const QString&)>;

    CreateLockerView(CreateLockerPopupViewModel& viewModel, CopyText copy, QWidget* parent = nullptr);

private:
    void render(const CreateLockerPopupViewModel::State& state);
    QWidget* makePage(const CreateLockerPopupViewModel::State& state);
    void rebuildButtons(CreateLockerViewPage::Kind page);
    static CreateLockerViewPage::Kind buttonsPage(CreateLockerViewPage::Kind page);

    CreateLockerPopupViewModel& m_viewModel;
    CopyText m_copy;
    QWidget* m_form;
    TextInputView* m_name;
    TextInputView* m_description;
    QWidget* m_page = nullptr;
    QWidget* m_buttons = nullptr;
    ButtonView* m_create = nullptr;
    ButtonView* m_cancel = nullptr;
    std::optional<CreateLockerViewPage::Kind> m_shownPage;
    bool m_shownInvite = false;
};

} // namespace tarnwick
