#pragma once

namespace tarnwick {

// What a text input holds, so the field can treat it accordingly (secure entry, no autocorrection).
enum class TextContentType
{
    emailAddress,
    username,
    password,
    newPassword,
    oneTimeCode
};

inline bool isPasswordType(TextContentType type)
{
    return type == TextContentType::password || type == TextContentType::newPassword;
}

} // namespace tarnwick
