#pragma once

#include "TarnwickCore/Localization.h"

namespace tarnwick::test {

// Switches the program's language for a test and restores the one it switched away from.
class LanguageGuard
{
public:
    explicit LanguageGuard(AppLanguage language);
    ~LanguageGuard();
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    AppLanguage m_previous;
};

} // namespace tarnwick::test
