#pragma once

namespace tarnwick::platform {

// "Open at login": whether the desktop starts the program when the user logs in.
class LoginItem
{
public:
    enum class State
    {
        enabled,
        disabled,
        // The desktop's word cannot be read; never shown as on.
        unknown,
    };

    virtual ~LoginItem() = default;
    virtual State state() const = 0;
    // False, with the reason logged, when the change could not be made.
    virtual bool setEnabled(bool enabled) = 0;
};

} // namespace tarnwick::platform
