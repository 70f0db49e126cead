/*
 * Names the onboarding widgets in one place, so code that sets an object name and code that
 * compares or looks one up share the same string.
 */
#pragma once

#include <QString>

namespace tarnwick::OnboardingIds {

inline const QString view = QStringLiteral("onboarding");
inline const QString progress = QStringLiteral("onboardingProgress");
inline const QString eyebrow = QStringLiteral("onboardingEyebrow");
inline const QString title = QStringLiteral("onboardingTitle");
inline const QString body = QStringLiteral("onboardingBody");
inline const QString back = QStringLiteral("onboardingBack");
inline const QString primary = QStringLiteral("onboardingPrimary");
inline const QString secondary = QStringLiteral("onboardingSecondary");
inline const QString note = QStringLiteral("onboardingNote");
inline const QString statusLine = QStringLiteral("onboardingStatusLine");
// This one and websiteChip are prefixes: a bundle ID or domain is appended to make the object
// name, and OnboardingPickerBody::render cuts the prefix off by its length to get it back.
inline const QString appChip = QStringLiteral("onboardingAppChip:");
inline const QString websiteChip = QStringLiteral("onboardingWebsiteChip:");
inline const QString otherApp = QStringLiteral("onboardingOtherApp");
inline const QString appList = QStringLiteral("onboardingAppList");
inline const QString websiteField = QStringLiteral("onboardingWebsiteField");
inline const QString websiteAdd = QStringLiteral("onboardingWebsiteAdd");
inline const QString websiteError = QStringLiteral("onboardingWebsiteError");

} // namespace tarnwick::OnboardingIds
