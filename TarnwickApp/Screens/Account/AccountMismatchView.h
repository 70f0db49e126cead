#pragma once

#include <QWidget>
#include <optional>

namespace tarnwick {

class AccountMismatchViewModel;
class ButtonView;
class LoadingSpinner;

// The account-mismatch popup's content, 560 points wide: a title, a line of explanation and two cards,
// one per way out, each with the account's email and its button. While an action runs the cards fade
// out in place, a spinner shows over them and nothing takes input. The user cannot dismiss it: Escape
// does nothing, only the two buttons end it.
class AccountMismatchView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 560;
    static constexpr int spinnerSize = 45;

    explicit AccountMismatchView(AccountMismatchViewModel& viewModel, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render(bool working);
    void applyTheme();

    AccountMismatchViewModel& m_viewModel;
    QWidget* m_content = nullptr;
    QWidget* m_cards = nullptr;
    QWidget* m_overlay = nullptr;
    std::optional<bool> m_shownWorking;
    LoadingSpinner* m_spinner = nullptr;
};

} // namespace tarnwick
