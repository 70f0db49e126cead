#pragma once

#include "TarnwickDesign/Components/ThemeButtonRole.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

class ButtonView;

// The shared layout of confirmation and message popups: an optional illustration, a title, an optional
// subtitle, the caller's detail, and a row with an optional cancel button and the confirm button. It
// decides nothing and closes nothing: it reports which button was chosen. Escape chooses cancel (or, on a
// notice that asks for it, the one button); Return chooses confirm unless it is disabled, or the choice is
// destructive and a cancel button is there: then the safe cancel is the default.
class ConfirmPopupView final : public QWidget
{
    Q_OBJECT
public:
    enum class Result
    {
        cancelled,
        confirmed
    };
    Q_ENUM(Result)

    struct Content
    {
        std::optional<ImageResource> image;
        ThemedLabel::Text title;
        std::optional<ThemedLabel::Text> subtitle;
        std::optional<ThemedLabel::Text> cancelText;
        ThemedLabel::Text confirmText;
        ThemeButtonRole confirmRole = ThemeButtonRole::regular;
        bool isConfirmDisabled = false;
        bool offersCancel = true; // the caller handles cancel: with `cancelText`, a cancel button
        bool offersConfirm = true; // the caller handles confirm: without it there is no button row
        // A notice whose one button only closes it (a summary's Done): Escape chooses that button too.
        bool escapeConfirms = false;
    };

    static constexpr int popupWidth = 420;

    explicit ConfirmPopupView(Content content, QWidget* detail = nullptr, QWidget* parent = nullptr);

    // The popup (with the caller's `detail`) as the whole of `host`, a popup's view, which gives it the
    // focus; its choice is handed to `confirm` or `cancel`.
    static ConfirmPopupView* fill(QWidget* host, Content content, QWidget* detail,
        std::function<void()> confirm, std::function<void()> cancel);

    // The caller's busy flag, for example.
    void setConfirmDisabled(bool disabled);
    ButtonView* cancelButton() const { return m_cancel; }
    ButtonView* confirmButton() const { return m_confirm; }

Q_SIGNALS:
    void finished(tarnwick::ConfirmPopupView::Result result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyTheme();
    bool isDestructive() const { return m_content.confirmRole == ThemeButtonRole::destructive; }

    Content m_content;
    QWidget* m_illustration = nullptr;
    QWidget* m_buttonRow = nullptr;
    ButtonView* m_cancel = nullptr;
    ButtonView* m_confirm = nullptr;
};

} // namespace tarnwick
