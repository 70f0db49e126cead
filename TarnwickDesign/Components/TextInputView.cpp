/*
 * Builds a text input from an optional title, a painted box and, inside the box, either a
 * QLineEdit or a QPlainTextEdit, so exactly one of `m_line` and `m_editor` is set. The constructor
 * creates the children, then `applyTheme` and `retranslate` fill in looks and strings, and
 * `changeEvent` runs them again on a palette or language change. The box and the eye button read
 * the view's state each time they paint, so a change of validity, focus or visibility needs only
 * an `update()` on them.
 */
#include "TarnwickDesign/Components/TextInputView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// The eye that shows or hides a password.
class SecureToggle final : public QAbstractButton
{
public:
    // The button does not own `input`. Its parent is the view's box, so it is destroyed along with
    // the view it refers to.
    SecureToggle(const TextInputView& input, QWidget* parent)
        : QAbstractButton(parent)
        , m_input(input)
    {
        setObjectName(ComponentIds::secureToggle);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const int side = qRound(ThemeEnvironment::themeFor(this).iconSizes.sm);
        return { side, side };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const QColor colour = theme.colour(TextInputStyles::toggle(m_input.options().style));
        // The crossed eye stands while the text is visible: the icon, like the accessible name,
        // tells what a click will do.
        const ImageResource symbol = m_input.isSecureTextVisible() ? ImageResources::Symbols::eyeSlash
                                                                   : ImageResources::Symbols::eye;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(QRectF(rect()), ImageAssets::render(symbol, size(), colour, devicePixelRatioF()));
        if (hasFocus()) {
            painter.setPen(QPen(colour, theme.strokes.xs));
            // A stroke straddles its path, so the half-unit inset keeps a line of width 1 between
            // 0 and 1 instead of losing its outer half at the widget's edge.
            painter.drawPath(
                ThemePainting::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme.radii.xs));
        }
    }

private:
    const TextInputView& m_input;
};

} // namespace

// The rounded box behind the control, with its shadow and outline.
class TextInputView::Box final : public QWidget
{
public:
    explicit Box(TextInputView& input)
        : QWidget(&input)
        , m_input(input)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // A widget cannot paint outside itself, so the visible box is smaller than this widget by the
    // shadow's margins. `applyTheme` adds the same room to the layout margins to keep the control
    // inside the visible box.
    QMarginsF shadowRoom() const
    {
        return ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadows.inputControls);
    }
    QRectF boxRect() const { return QRectF(rect()).marginsRemoved(shadowRoom()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const auto style = m_input.options().style;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = boxRect();
        const QPainterPath shape
            = ThemePainting::roundedRect(box, theme.radiusOf(TextInputStyles::cornerRadius(style)));
        ThemePainting::paintShadow(painter, shape, theme.shadows.inputControls);
        painter.fillPath(shape, theme.colour(TextInputStyles::fill(style)));
        painter.setPen(QPen(m_input.borderColour(), theme.strokes.xs));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

private:
    TextInputView& m_input;
};

// `m_isPassword` follows the text type alone. A multi-line input of a password type therefore
// reports true, yet has no toggle and keeps the input method's corrections.
TextInputView::TextInputView(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_isPassword(options.textType && isPasswordType(*options.textType))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_options.title) {
        m_title = new QLabel(this);
        m_title->setObjectName(ComponentIds::textInputTitle);
        m_title->setTextFormat(Qt::PlainText);
        m_title->setWordWrap(true);
        column->addWidget(m_title);
    }
    m_box = new Box(*this);
    column->addWidget(m_box);
    auto* row = new QHBoxLayout(m_box);

    if (m_options.isMultiLine) {
        // Multi-line always shows its text: a password here is an ordinary note.
        m_editor = new QPlainTextEdit(m_box);
        m_editor->setObjectName(ComponentIds::textInputEditor);
        m_editor->setFrameShape(QFrame::NoFrame);
        // Together with the transparent Base colour set in `applyTheme`, this lets the painted box
        // show through the editor.
        m_editor->viewport()->setAutoFillBackground(false);
        m_editor->setMinimumHeight(minHeight);
        // Tab leaves the editor instead of typing a tab character, so the keyboard can move on to
        // the next field.
        m_editor->setTabChangesFocus(true);
        m_editor->installEventFilter(this);
        // QPlainTextEdit also emits this signal for changes made by code, which is why `setText`
        // blocks it.
        connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { Q_EMIT textChanged(m_editor->toPlainText()); });
        row->addWidget(m_editor);
    } else {
        m_line = new QLineEdit(m_box);
        m_line->setObjectName(ComponentIds::textInputField);
        m_line->setFrame(false);
        m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
        m_line->setAlignment(m_options.centreText ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
        m_line->installEventFilter(this);
        // `textEdited` fires for the user's edits only, so `setText` needs no blocker on this
        // path.
        connect(m_line, &QLineEdit::textEdited, this, &TextInputView::textChanged);
        row->addWidget(m_line);
        if (m_isPassword) {
            m_toggle = new SecureToggle(*this, m_box);
            connect(m_toggle, &QAbstractButton::clicked, this, &TextInputView::toggleSecure);
            row->addWidget(m_toggle);
        }
        // Runs for plain fields too, because it also sets the e-mail hints.
        applySecureState();
    }
    if (m_editor)
        m_editor->setInputMethodHints(m_options.textType == TextContentType::emailAddress
                ? Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                : Qt::ImhNone);
    // Both calls need the box, its layout and the control in place, so they come last.
    applyTheme();
    retranslate();
}

QString TextInputView::text() const
{
    return m_editor ? m_editor->toPlainText() : m_line->text();
}

void TextInputView::setText(const QString& text)
{
    // Setting the same text again would lose the cursor position and the undo history. A caller
    // may thus pass the text from `textChanged` straight back while the user types.
    if (text == this->text())
        return;
    if (m_editor) {
        const QSignalBlocker blocker(m_editor);
        m_editor->setPlainText(text);
        m_editor->update();
    } else {
        m_line->setText(text);
    }
}

void TextInputView::setValid(std::optional<bool> valid)
{
    m_options.isValid = valid;
    m_box->update();
}

QColor TextInputView::borderColour() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // True only when the optional holds false; an unset value and true both go on to the focus
    // check. The error colour wins over focus.
    if (m_options.isValid == false)
        return theme.colour(TARNWICK_COLOUR(ds.status.errorSolid));
    // The platform's focus ring is off; the outline itself shows where typing goes.
    const QWidget* control = m_line ? static_cast<const QWidget*>(m_line) : m_editor;
    if (control && control->hasFocus())
        return theme.colour(TARNWICK_COLOUR(ds.border.selected));
    return theme.colour(TextInputStyles::border(m_options.style));
}

bool TextInputView::autocorrectionEnabled() const
{
    // Read back from the control's hints, so the answer follows what was last applied.
    const Qt::InputMethodHints hints = m_editor ? m_editor->inputMethodHints() : m_line->inputMethodHints();
    return !(hints & Qt::ImhNoPredictiveText);
}

void TextInputView::toggleSecure()
{
    m_secureVisible = !m_secureVisible;
    applySecureState();
    // The name must change along with the state, since `retranslate` runs only at construction and
    // on a language change.
    m_toggle->setAccessibleName(m_secureVisible ? localized("Design", "textInput.hideText", "Hide text")
                                                : localized("Design", "textInput.showText", "Show text"));
    m_toggle->update();
}

// Needs `m_line`, so it is for single-line inputs; the toggle that leads here exists only in
// those.
void TextInputView::applySecureState()
{
    const bool email = m_options.textType == TextContentType::emailAddress;
    if (m_isPassword) {
        // A secret never goes through the input method's corrections, shown or not.
        m_line->setEchoMode(m_secureVisible ? QLineEdit::Normal : QLineEdit::Password);
        Qt::InputMethodHints hints = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
        // Hidden text is announced to the input method only while the characters are masked; the
        // other three hints stay on in both states.
        if (!m_secureVisible)
            hints |= Qt::ImhHiddenText;
        m_line->setInputMethodHints(hints);
    } else {
        m_line->setInputMethodHints(email
                ? Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                : Qt::ImhNone);
    }
}

void TextInputView::retranslate()
{
    // The title comes first because the accessible name below is read from the label. Without a
    // title the placeholder serves as the name, and without either the name is empty.
    if (m_title)
        m_title->setText(m_options.title->resolve());
    const QString placeholder = m_options.placeholder ? m_options.placeholder->resolve() : QString();
    if (m_line)
        m_line->setPlaceholderText(placeholder);
    if (m_editor)
        m_editor->setPlaceholderText(placeholder);
    QWidget* control = m_line ? static_cast<QWidget*>(m_line) : m_editor;
    control->setAccessibleName(m_title ? m_title->text() : placeholder);
    if (m_toggle)
        m_toggle->setAccessibleName(m_secureVisible ? localized("Design", "textInput.hideText", "Hide text")
                                                    : localized("Design", "textInput.showText", "Show text"));
}

// Sets palettes on the children only, never on the view itself, so the palette change that
// triggers it does not start another round.
void TextInputView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    static_cast<QVBoxLayout*>(layout())->setSpacing(qRound(theme.spacing.sm));
    if (m_title) {
        Typography::apply(m_title, theme, FontStyleToken::bodyStrong);
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, theme.colour(TARNWICK_COLOUR(ds.text.primary)));
        m_title->setPalette(palette);
    }
    const QMarginsF room = m_box->shadowRoom();
    const QMarginsF padding = ThemePainting::paddingAxes(theme, &ThemePadding::lg, &ThemePadding::md);
    // A shadow room of 4 and a padding of 16 on the left put the control 20 from the widget's edge
    // and 16 from the visible box.
    const QMarginsF margins = room + padding;
    m_box->layout()->setContentsMargins(
        qRound(margins.left()), qRound(margins.top()), qRound(margins.right()), qRound(margins.bottom()));
    m_box->layout()->setSpacing(qRound(theme.spacing.sm));

    QWidget* control = m_line ? static_cast<QWidget*>(m_line) : m_editor;
    control->setFont(theme.typography.font(FontStyleToken::bodyLongForm));
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.colour(TextInputStyles::text(m_options.style)));
    palette.setColor(QPalette::PlaceholderText, theme.colour(TextInputStyles::placeholder(m_options.style)));
    control->setPalette(palette);
    if (m_editor) {
        m_editor->viewport()->setPalette(palette);
        // QPlainTextEdit has no alignment setting of its own, so centring goes through the
        // document's default option, which is copied, changed and set back.
        if (m_options.centreText) {
            QTextOption option = m_editor->document()->defaultTextOption();
            option.setAlignment(Qt::AlignHCenter);
            m_editor->document()->setDefaultTextOption(option);
        }
    }
    m_box->update();
}

void TextInputView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool TextInputView::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event still reaches the control. The repaint happens later, when
    // `hasFocus()` in `borderColour` already gives the new answer.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        m_box->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
