#pragma once

#include "Platform/UrlOpener/UrlOpener.h"

#include <QList>

namespace tarnwick::platform::testing {

// Records the addresses asked for; `succeeds` decides the answer.
class FakeUrlOpener final : public UrlOpener
{
public:
    QList<QUrl> opened;
    bool succeeds = true;
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeeds;
    }
};

} // namespace tarnwick::platform::testing
