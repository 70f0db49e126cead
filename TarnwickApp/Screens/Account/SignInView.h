#pragma once

#include "TarnwickApp/Account/SignInViewModel.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace tarnwick {

class AppleSignInButton;
class ButtonView;
class TextInputView;
class ThemedLabel;

// The sign-in popup's content: a fixed 420 by 640 dark blue page with the logo, the email and password
// fields, the Sign In button, the Apple button and Back; while a sign-in runs, the loading view (with a
// way to give up the browser sign-in) in place of the form. Return submits, Escape goes back.
class SignInView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 420;
    static constexpr int popupHeight = 640;

    explicit SignInView(SignInViewModel& viewModel, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildForm();
    QWidget* buildBrowserWaiting();
    void render(const SignInViewModel::State& state);
    void applyTheme();
    void fitForm();

    SignInViewModel& m_viewModel;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_form = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_browserWaiting = nullptr;
    QWidget* m_header = nullptr;
    TextInputView* m_email = nullptr;
    ThemedLabel* m_emailHint = nullptr;
    TextInputView* m_password = nullptr;
    ThemedLabel* m_error = nullptr;
    QWidget* m_submitHolder = nullptr;
    ButtonView* m_submit = nullptr;
    AppleSignInButton* m_apple = nullptr;
    ButtonView* m_back = nullptr;
    ButtonView* m_cancelBrowser = nullptr;
};

} // namespace tarnwick
