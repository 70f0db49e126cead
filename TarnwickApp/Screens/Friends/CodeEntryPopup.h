#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/TextInputView.h"

#include <QLineEdit>
#include <QObject>
#include <QShortcut>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace tarnwick {

class ThemedLabel;

// What the add-friend and join-locker popups share: the title, the form (a hint over a field for a code
// or a pasted link, and the words shown when the field holds neither) and Close with Find at the foot.
// What a lookup led to goes between the form and the buttons, at `pageIndex` of `layout`.
struct CodeEntryPopup
{
    struct Texts
    {
        LocalizedText title;
        LocalizedText hint;
        LocalizedText placeholder;
        LocalizedText invalid;
    };
    struct Names
    {
        QString field;
        QString invalid;
        QString close;
        QString find;
    };
    static constexpr int pageIndex = 2;

    // Lays the popup out in `popup`, `width` wide.
    CodeEntryPopup(QWidget* popup, int width, const Texts& texts, const Names& names);

    // Typing, Return and Find go to the model's input and submit; Close and Escape close it.
    template <typename Model> void connectTo(Model& model)
    {
        QObject::connect(field, &TextInputView::textChanged, &model, &Model::setInput);
        if (QLineEdit* line = fieldLine())
            QObject::connect(line, &QLineEdit::returnPressed, &model, &Model::submit);
        QObject::connect(find, &QAbstractButton::clicked, &model, &Model::submit);
        QObject::connect(close, &QAbstractButton::clicked, &model, &Model::close);
        QObject::connect(escape, &QShortcut::activated, &model, &Model::close);
    }
    // The field as the model holds it, marked and explained when it holds no code.
    void showInput(const QString& input, bool isInvalid);

    QVBoxLayout* layout;
    QWidget* form;
    TextInputView* field;
    ThemedLabel* invalidText;
    ButtonView* close;
    ButtonView* find;
    QShortcut* escape;

private:
    QLineEdit* fieldLine() const;
};

} // namespace tarnwick
