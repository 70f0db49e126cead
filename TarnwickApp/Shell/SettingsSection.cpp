/*
 * Keeps one static row per settings section and derives the raw name, icon, title, blurb and
 * analytics name from it. Lookups by section use the enum's value as the row index, while listing
 * the sections and parsing a raw name walk the rows from the top. The row order is therefore both
 * the listing order and the lookup key.
 */
#include "TarnwickApp/Shell/SettingsSection.h"

namespace tarnwick {

namespace {

struct SectionRow
{
    SettingsSection section;
    // Both toString and the parser read this field, so a name written by one is understood by the
    // other.
    const char* raw;
    const char* icon;
    const char* titleKey;
    const char* title;
    const char* blurbKey;
    const char* blurb;
};

// clang-format off
const SectionRow sectionRows[] = {
    {SettingsSection::general, "general", "Settings", "settings.section.general.title", "General",
     "settings.section.general.blurb", "Language and other settings for the whole app."},
    {SettingsSection::notifications, "notifications", "notifications", "settings.section.notifications.title", "Notifications",
     "settings.section.notifications.blurb", "What you hear about, on this computer and on your other devices."},
    {SettingsSection::appearance, "appearance", "ThemeLight", "settings.section.appearance.title", "Appearance",
     "settings.section.appearance.blurb", "Light or dark, or follow your desktop."},
    {SettingsSection::account, "account", "Profile", "settings.section.account.title", "Account",
     "settings.section.account.blurb", "Sign in, and the account your devices share."},
    {SettingsSection::keys, "keys", "nfc", "settings.section.keys.title", "keys",
     "settings.section.keys.blurb", "The keys registered to your account."},
    {SettingsSection::privacy, "privacy", "lockClosed", "settings.section.privacy.title", "Privacy",
     "settings.section.privacy.blurb", "What Tarnwick shares from this computer to help improve it."},
    {SettingsSection::about, "about", "QuestionMark", "settings.section.about.title", "Help & About",
     "settings.section.about.blurb", "Support, the legal bits, and which version you're running."},
};
// clang-format on

const SectionRow& rowOf(SettingsSection section)
{
    // The enumerator's value is the row index: account is 3 and reads the fourth row. A section
    // added to the middle of the enum needs its row at the same position, or the sections after it
    // show a neighbour's texts.
    return sectionRows[static_cast<int>(section)];
}

} // namespace

const std::vector<SettingsSection>& allSettingsSections()
{
    // Built on the first call and shared by reference afterwards; the language makes this
    // initialisation thread-safe.
    static const std::vector<SettingsSection> all = [] {
        std::vector<SettingsSection> sections;
        for (const SectionRow& row : sectionRows)
            sections.push_back(row.section);
        return sections;
    }();
    return all;
}

QString toString(SettingsSection section)
{
    return QString::fromLatin1(rowOf(section).raw);
}

std::optional<SettingsSection> settingsSectionFromString(const QString& raw)
{
    for (const SectionRow& row : sectionRows) {
        if (raw == QLatin1String(row.raw))
            return row.section;
    }
    // An empty name ends here too, since no row has one.
    return std::nullopt;
}

LocalizedText title(SettingsSection section)
{
    return { "Mac", rowOf(section).titleKey, rowOf(section).title };
}

LocalizedText blurb(SettingsSection section)
{
    return { "Mac", rowOf(section).blurbKey, rowOf(section).blurb };
}

ShellImage icon(SettingsSection section)
{
    return { ShellImage::Source::designIcon, QString::fromLatin1(rowOf(section).icon) };
}

QString analyticsName(SettingsSection section)
{
    // Built on the raw value, so changing that value also changes the screen name: about gives
    // settings_about.
    return QStringLiteral("settings_") + toString(section);
}

} // namespace tarnwick
