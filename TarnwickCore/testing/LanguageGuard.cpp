/*
 * Saves the current language before switching, so nested guards restore it in reverse order.
 */
#include "TarnwickCore/testing/LanguageGuard.h"

namespace tarnwick::test {

LanguageGuard::LanguageGuard(AppLanguage language)
    : m_previous(currentLanguage())
{
    setCurrentLanguage(language);
}

LanguageGuard::~LanguageGuard()
{
    setCurrentLanguage(m_previous);
}

} // namespace tarnwick::test
