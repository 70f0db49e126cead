#pragma once

#include <QString>

namespace tarnwick {

// The request to create an account. Holds a password: never log it or send it to analytics.
struct CreateAccountDto
{
    QString username;
    QString email;
    QString password;
    QString languageIdentifier;

    bool operator==(const CreateAccountDto&) const = default;
};

} // namespace tarnwick
