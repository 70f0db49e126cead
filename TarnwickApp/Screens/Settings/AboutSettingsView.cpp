/*
 * Lays out the about section as three cards in a column: help, legal and version. The links are
 * buttons that call `open` on the view model, which the caller must keep alive while the view can
 * be clicked. The version is read from the state once, in the constructor, and is not followed
 * afterwards.
 */
#include "TarnwickApp/Screens/Settings/AboutSettingsView.h"

#include "TarnwickApp/Screens/Settings/SettingsCard.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QVBoxLayout>

namespace tarnwick {

namespace {

// Returns a button without a parent, for the caller to place in a row. The tooltip shows the
// address the link leads to.
ButtonView* linkButton(
    AboutSettingsViewModel& viewModel, AboutSettingsViewModel::Link link, const QString& name)
{
    auto* button = new ButtonView(SettingsTexts::openLink,
        { ThemeButtonVariant::tertiary, ThemeButtonSize::m, ThemeButtonRole::regular });
    button->setObjectName(name);
    button->setToolTip(AboutSettingsViewModel::address(link).toString());
    // The view model is also the connection's context object, so Qt drops the connection when it
    // is destroyed and the captured reference is not used after that.
    QObject::connect(button, &ButtonView::clicked, &viewModel, [&viewModel, link] { viewModel.open(link); });
    return button;
}

} // namespace

AboutSettingsView::AboutSettingsView(AboutSettingsViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    using Link = AboutSettingsViewModel::Link;
    setObjectName(SettingsIds::about);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, this);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(column);

    auto* support = new SettingsRowView(SettingsTexts::supportRow, SettingsTexts::supportRowSubtitle, false,
        linkButton(viewModel, Link::support, SettingsIds::supportLink));
    column->addWidget(settingsCard(SettingsTexts::helpCard, support, column));

    // `settingsCard` takes a single content widget, so the two legal rows are stacked in a plain
    // one, with no margins or spacing so that they sit directly against each other.
    auto* legal = new QWidget;
    legal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* legalLayout = new QVBoxLayout(legal);
    legalLayout->setContentsMargins(0, 0, 0, 0);
    legalLayout->setSpacing(0);
    legalLayout->addWidget(new SettingsRowView(SettingsTexts::privacyRow, std::nullopt, true,
        linkButton(viewModel, Link::privacy, SettingsIds::privacyLink)));
    legalLayout->addWidget(new SettingsRowView(SettingsTexts::termsRow, std::nullopt, false,
        linkButton(viewModel, Link::terms, SettingsIds::termsLink)));
    column->addWidget(settingsCard(SettingsTexts::legalCard, legal, column));

    auto* version = new SettingsRowView(SettingsTexts::versionRow, viewModel.state().version, false);
    version->setObjectName(SettingsIds::version);
    column->addWidget(settingsCard(SettingsTexts::versionCard, version, column));
}

} // namespace tarnwick
