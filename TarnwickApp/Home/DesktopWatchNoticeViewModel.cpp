#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"

#include "TarnwickCore/Settings.h"

namespace tarnwick {

namespace {

// The user agreed to let the program turn its desktop extension on, and it is not on yet.
const SettingKey<bool> desktopExtensionConsentKey { "desktopExtensionConsent", false };

} // namespace

DesktopWatchNoticeViewModel::DesktopWatchNoticeViewModel(
    platform::DesktopExtension& extension, Settings& settings, QObject* parent)
    : QObject(parent)
    , m_extension(extension)
    , m_settings(settings)
{
    connect(
        &extension, &platform::DesktopExtension::stateChanged, this, &DesktopWatchNoticeViewModel::update);
    update();
}

void DesktopWatchNoticeViewModel::toggleExplanation()
{
    m_explaining = !m_explaining;
    update();
}

void DesktopWatchNoticeViewModel::turnOn()
{
    m_settings.set(desktopExtensionConsentKey, true);
    update();
}

void DesktopWatchNoticeViewModel::update()
{
    using Extension = platform::DesktopExtension::State;
    const bool consent = m_settings.get(desktopExtensionConsentKey);
    // The consent is spent once the extension runs: a user who turns it off later in the desktop's own
    // settings is asked again rather than overruled.
    if (consent && m_extension.state() == Extension::Enabled)
        m_settings.remove(QString::fromUtf8(desktopExtensionConsentKey.name));
    if (consent && m_extension.state() == Extension::Disabled && !m_enableAsked) {
        m_enableAsked = true;
        m_extension.enable(); // may answer at once, through a nested update
    }
    // Read again: the desktop may have answered meanwhile.
    const Extension extension = m_extension.state();
    State next;
    next.visible = extension == Extension::Missing || extension == Extension::Disabled;
    next.explaining = next.visible && m_explaining;
    next.canTurnOn = extension == Extension::Disabled && !m_enableAsked;
    next.turnOnAsked = next.visible && m_settings.get(desktopExtensionConsentKey);
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
