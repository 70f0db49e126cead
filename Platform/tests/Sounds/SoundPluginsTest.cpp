/*
 * Checks that the sound code lives in plugins loaded on demand, and that a plugin which cannot be
 * loaded costs the program its sound and one warning, nothing more. The first two tests hand over
 * paths that cannot work. The last uses the default paths and watches the process's memory map to
 * see when the sound libraries come in.
 */
#include "Platform/Audio/PluginToneOutput.h"
#include "Platform/EventSounds/PluginEventSounds.h"
#include "TestSupport/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;
using tarnwick::test::WarningCount;

namespace {

// Linux lists the files mapped into the process here. The name is matched as a substring, so
// version suffixes do not matter. False is also the answer when the list cannot be opened.
bool soundLibraryMapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

struct UnusablePlugin
{
    const char* what;
    QStringList paths;
};

// No plugin at all, and a file by the plugin's name that is not a library.
QList<UnusablePlugin> unusablePlugins(const QTemporaryDir& dir, const char* fileName)
{
    const QString notAPlugin = test::writeNonLibrary(dir, QString::fromLatin1(fileName));
    return {
        { "missing", { dir.filePath(QStringLiteral("missing/") + QString::fromLatin1(fileName)) } },
        { "not a plugin", { notAPlugin } },
    };
}

} // namespace

TEST(SoundPluginsTest, WithoutItsPluginTheToneOutputNeverStartsAndSaysSoOnce)
{
    QTemporaryDir dir;
    for (const UnusablePlugin& c : unusablePlugins(dir, PluginToneOutput::pluginFileName)) {
        SCOPED_TRACE(c.what);
        // Set up before the output, and anew for each case, so that a warning given on
        // construction would count too.
        WarningCount warnings;
        PluginToneOutput output(c.paths);
        EXPECT_FALSE(output.start(48000, 2));
        // Playing and stopping an output that did not start has to be harmless, since a caller may
        // ignore the result of start().
        output.play(0, { 0.5f, 0.5f });
        EXPECT_FALSE(output.isRunning());
        output.stop();
        EXPECT_FALSE(output.start(48000, 2)) << "the next sound tries the output again";
        EXPECT_FALSE(output.isLoaded());
        EXPECT_EQ(warnings(), 1);
    }
}

TEST(SoundPluginsTest, WithoutItsPluginEventSoundsAreSilentAndSaySoOnce)
{
    QTemporaryDir dir;
    for (const UnusablePlugin& c : unusablePlugins(dir, PluginEventSounds::pluginFileName)) {
        SCOPED_TRACE(c.what);
        WarningCount warnings;
        PluginEventSounds sounds(c.paths);
        sounds.play(QStringLiteral("Tink"));
        sounds.play(QStringLiteral("Glass"));
        EXPECT_FALSE(sounds.isLoaded());
        // Two sounds were asked for, yet the failed load may be reported just once.
        EXPECT_EQ(warnings(), 1);
    }
}

TEST(SoundPluginsTest, TheSoundLibrariesAreMappedOnlyWhenASoundIsFirstAskedFor)
{
    PluginEventSounds sounds;
    // Has to come before the first play(): mappings belong to the whole process, so a library
    // loaded earlier would spoil this check. The tests above load no working plugin.
    EXPECT_FALSE(soundLibraryMapped("libcanberra")) << "the program links the sound theme's library";
    // A name the sound theme has no event for: the plugin loads, and nothing is heard.
    sounds.play(QStringLiteral("Submarine"));
    EXPECT_TRUE(sounds.isLoaded()) << "the event sounds plugin did not load from the build tree";
    EXPECT_TRUE(soundLibraryMapped("libcanberra"));

    PluginToneOutput output;
    // Neither playing nor stopping may pull in the plugin, as the map check below confirms.
    output.play(0, { 0.5f });
    output.stop();
    EXPECT_FALSE(output.isRunning());
    EXPECT_FALSE(output.isLoaded()) << "only a start loads the output";
    EXPECT_FALSE(soundLibraryMapped("libQt6Multimedia")) << "the program links Qt Multimedia";
    // Whether it starts depends on the machine's sound device; it loads either way.
    (void)output.start(48000, 2);
    // Loading and starting are separate results: a machine without a sound device still has to
    // pass here.
    EXPECT_TRUE(output.isLoaded()) << "the sound output plugin did not load from the build tree";
    EXPECT_TRUE(soundLibraryMapped("libQt6Multimedia"));
    output.stop();
    EXPECT_FALSE(output.isRunning());
}
