#include "Platform/EventSounds/Plugin/CanberraEventSounds.h"

#include "Platform/PlatformLog.h"

#include <canberra.h>

namespace tarnwick::platform {

CanberraEventSounds::CanberraEventSounds() = default;

CanberraEventSounds::~CanberraEventSounds()
{
    if (m_context)
        ca_context_destroy(m_context);
}

std::optional<QString> CanberraEventSounds::eventId(const QString& name)
{
    // Names of the freedesktop sound naming specification, closest in character to each sound.
    if (name == QLatin1String("Tink"))
        return QStringLiteral("message-new-instant");
    if (name == QLatin1String("Bottle"))
        return QStringLiteral("service-login");
    if (name == QLatin1String("Glass"))
        return QStringLiteral("complete");
    return std::nullopt;
}

bool CanberraEventSounds::open()
{
    if (m_context)
        return true;
    if (m_failed)
        return false;
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        m_failed = true;
        qCInfo(lcPlatform) << "event sounds unavailable: no sound context";
        return false;
    }
    ca_context_change_props(
        m_context, CA_PROP_APPLICATION_NAME, "Tarnwick", CA_PROP_APPLICATION_ID, "tarnwick", nullptr);
    return true;
}

void CanberraEventSounds::play(const QString& name)
{
    const std::optional<QString> id = eventId(name);
    if (!id || (!m_resting.isForever() && !m_resting.hasExpired()) || !open())
        return;
    const QByteArray event = id->toUtf8();
    const int result = ca_context_play(m_context, 0, CA_PROP_EVENT_ID, event.constData(), nullptr);
    if (result == CA_SUCCESS || result == CA_ERROR_NOTFOUND)
        return;
    // Without a sound server or device every try loads the audio back-ends again; the sounds of the
    // next minute stay silent, so a server started later is still found.
    m_resting = QDeadlineTimer(restAfterFailureMs);
    qCDebug(lcPlatform) << "event sound not played:" << ca_strerror(result);
}

} // namespace tarnwick::platform
