#pragma once

#include <QString>
#include <exception>

namespace tarnwick {

// What the error popup shows for an error: its own description under the fixed title, and whether it
// offers Continue (not for a fatal detailed error, which stays until it is replaced).
struct ErrorPopupContent
{
    QString message;
    bool offersContinue = true;

    static ErrorPopupContent from(const std::exception_ptr& error);
    // The popup's fixed title, "Something went wrong".
    static QString title();

    bool operator==(const ErrorPopupContent&) const = default;
};

} // namespace tarnwick
