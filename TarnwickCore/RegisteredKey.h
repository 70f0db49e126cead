#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A physical key (an NFC card) registered to the account.
struct RegisteredKey
{
    QUuid id; // the registered device row
    QString name; // the product design's name
    std::optional<QUrl> imageURL; // absent when no address could be formed

    bool operator==(const RegisteredKey&) const = default;
};

} // namespace tarnwick
