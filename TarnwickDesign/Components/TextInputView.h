#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/TextContentType.h"
#include "TarnwickDesign/Components/TextInputStyle.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tarnwick {

// The one component for typed input: a single-line field, a password field with a show/hide button, or
// a multi-line editor, in a rounded box of one of three styles, optionally under a title. The text
// belongs to the caller: `text`/`setText` and `textChanged` (emitted on every edit, never for setText).
// `isValid` false outlines the box in the error colour.
class TextInputView final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        std::optional<LocalizedText> placeholder;
        std::optional<LocalizedText> title;
        bool isMultiLine = false;
        std::optional<TextContentType> textType;
        TextInputStyle style = TextInputStyle::white;
        std::optional<bool> isValid;
        bool centreText = false;
    };

    static constexpr int minHeight = 128; // of the multi-line editor

    explicit TextInputView(const Options& options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setValid(std::optional<bool> valid);
    const Options& options() const { return m_options; }

    bool isPassword() const { return m_isPassword; }
    bool isSecureTextVisible() const { return m_secureVisible; }
    // Whether the field offers the input method's corrections (off for e-mail addresses and secrets).
    bool autocorrectionEnabled() const;

    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_editor; }
    QAbstractButton* secureToggle() const { return m_toggle; }
    QLabel* titleLabel() const { return m_title; }
    // The colour of the box's outline now.
    QColor borderColour() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Box;
    void toggleSecure();
    void applyTheme();
    void applySecureState();
    void retranslate();

    Options m_options;
    bool m_isPassword;
    bool m_secureVisible = false;
    QLabel* m_title = nullptr;
    Box* m_box = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QAbstractButton* m_toggle = nullptr;
};

} // namespace tarnwick
