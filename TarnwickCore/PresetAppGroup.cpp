/*
 * Defines the built-in app groups with fixed ids and ties each to a translation key and an English
 * text. A group is recognised by its id alone, so renaming a stored group does not change whether
 * it counts as a preset. The presets, the text table and the lists are function-local statics
 * built on first use, so each can draw on the others whatever the order of calls.
 */
#include "TarnwickCore/PresetAppGroup.h"

#include "TarnwickCore/Localization.h"

#include <array>

namespace tarnwick {
namespace {

struct PresetText
{
    // The preset is a static completed before the table that refers to it, so it is also destroyed
    // later and the reference stays valid.
    const PresetAppGroup& preset;
    const char* key;
    const char* english;
};

const std::array<PresetText, 3>& presetTexts()
{
    static const std::array<PresetText, 3> texts { {
        { PresetAppGroup::essentials(), "presetAppGroup.essentials", "Essentials" },
        { PresetAppGroup::distractions(), "presetAppGroup.distractions", "Distractions" },
        { PresetAppGroup::exceptions(), "presetAppGroup.exceptions", "Exceptions" },
    } };
    return texts;
}

PresetAppGroup makePreset(const char* id, const char* name, AppGroupBlockingType type)
{
    return { QUuid::fromString(QLatin1String(id)), QString::fromUtf8(name), type };
}

} // namespace

const PresetAppGroup& PresetAppGroup::essentials()
{
    static const PresetAppGroup preset
        = makePreset("d30e32b9-2285-4386-a1c3-85a7eaf90333", "Essentials", AppGroupBlockingType::allow);
    return preset;
}

const PresetAppGroup& PresetAppGroup::distractions()
{
    static const PresetAppGroup preset
        = makePreset("5c374f68-aeb9-4542-8b22-05acc8ca1b8c", "Distractions", AppGroupBlockingType::block);
    return preset;
}

const PresetAppGroup& PresetAppGroup::exceptions()
{
    static const PresetAppGroup preset
        = makePreset("8f5c2b1e-6a0d-4c3e-9b7a-2e4d1f0a7c55", "Exceptions", AppGroupBlockingType::allow);
    return preset;
}

const std::vector<PresetAppGroup>& PresetAppGroup::predefined()
{
    // Holds copies. The exceptions group is not offered here, but presetTexts() includes it, so
    // its name is still translated and reserved.
    static const std::vector<PresetAppGroup> list { essentials(), distractions() };
    return list;
}

const QStringList& PresetAppGroup::reservedNames()
{
    // Built once, from fixed languages instead of the current one, so a language change cannot
    // make it stale. Each preset adds three entries, nine in all, and repeats are kept:
    // "Essentials" comes in as the stored name and again as the English text.
    static const QStringList names = [] {
        QStringList result;
        for (const PresetText& text : presetTexts()) {
            result << text.preset.name << localizedIn(AppLanguage::en, "Core", text.key, text.english)
                   << localizedIn(AppLanguage::esLatin, "Core", text.key, text.english);
        }
        return result;
    }();
    return names;
}

QString PresetAppGroup::localizedName() const
{
    for (const PresetText& text : presetTexts()) {
        if (text.preset.id == id)
            return localized("Core", text.key, text.english);
    }
    // Names of other groups are the user's own words and show as stored.
    return name;
}

QString PresetAppGroup::displayName(const QUuid& groupId, const QString& storedName)
{
    for (const PresetText& text : presetTexts()) {
        if (text.preset.id == groupId)
            return text.preset.localizedName();
    }
    return storedName;
}

} // namespace tarnwick
