// tarnwick-gallery --out DIR [--theme light|dark] [NAME...]
// tarnwick-gallery --check-language-change [NAME...]
// Draws the registered entries offscreen to DIR/<entry>-<theme>.png. Any Qt warning makes it fail.
#include "Gallery/GalleryWorld.h"
#include "GalleryRegistry.h"
#include "GalleryRenderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <atomic>
#include <cstdio>

namespace tarnwick {
void registerAllGalleryEntries(GalleryRegistry& registry);
}

namespace {

// Qt calls the message handler on whichever thread logs, so the count is atomic.
std::atomic<int> g_warnings { 0 };
// The handler that countWarnings replaced; messages still go on to it, so counting them does not
// hide them.
QtMessageHandler g_previous = nullptr;

// The one complaint about the machine rather than the drawing: a session without a runtime folder.
bool isEnvironmentNotice(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info messages are passed on uncounted. A fatal message is counted too, though Qt
    // ends the program once the handler returns.
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        && !isEnvironmentNotice(message))
        ++g_warnings;
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

namespace tarnwick {
namespace {

// Gets each entry's texts twice, once built in English and then changed to Spanish, once in
// Spanish from the start, and returns 1 if any entry's two lists differ. With no names, all
// entries are compared.
int checkLanguageChange(const GalleryRegistry& registry, const QStringList& names)
{
    const GalleryWorld world;
    const GalleryContext& context = world.context;
    int stale = 0;
    for (const GalleryEntry& entry : registry.entries()) {
        if (!names.isEmpty() && !names.contains(entry.name))
            continue;
        const QStringList changed = galleryEntryTexts(entry, context, AppLanguage::en, AppLanguage::esLatin);
        const QStringList fresh
            = galleryEntryTexts(entry, context, AppLanguage::esLatin, AppLanguage::esLatin);
        // The lists must match in order and in repeats as well. Two lists with the same lines in
        // another order count as stale, although the loops below then find no line to print.
        if (changed == fresh)
            continue;
        ++stale;
        std::fprintf(
            stderr, "%s: texts after the change differ from a Spanish build\n", qPrintable(entry.name));
        // Each loop prints the lines that only one list has: first those left over after the
        // change, then those it should have led to.
        for (const QString& line : changed)
            if (!fresh.contains(line))
                std::fprintf(stderr, "  after the change: %s\n", qPrintable(line));
        for (const QString& line : fresh)
            if (!changed.contains(line))
                std::fprintf(stderr, "  built in Spanish: %s\n", qPrintable(line));
    }
    return stale == 0 ? 0 : 1;
}

} // namespace
} // namespace tarnwick

// Reads the arguments, then lists, compares or draws. Its own argument checks return 2; a failed
// comparison, folder, drawing or save, or a counted warning, returns 1.
int main(int argc, char** argv)
{
    using namespace tarnwick;
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that. A value already in the environment is kept, which allows drawing on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication, so that warnings from its start-up count too.
    g_previous = qInstallMessageHandler(countWarnings);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the design components and screens to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(
        QStringLiteral("theme"), QStringLiteral("light or dark (default: both)."), QStringLiteral("THEME"));
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("Print the entry names and stop."));
    const QCommandLineOption languageOption(QStringLiteral("check-language-change"),
        QStringLiteral("Build each entry in English, change to Spanish and compare its texts with the entry "
                       "built in Spanish; print each difference and fail on any."));
    parser.addOptions({ outOption, themeOption, listOption, languageOption });
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("Entries to draw (default: all)."),
        QStringLiteral("[NAME...]"));
    // Ends the program itself for --help and for an option it does not know.
    parser.process(app);

    GalleryRegistry registry;
    registerAllGalleryEntries(registry);
    // Listing and the language check come before the test for --out, since neither writes a file.
    if (parser.isSet(listOption)) {
        for (const GalleryEntry& entry : registry.entries())
            std::printf("%s\n", qPrintable(entry.name));
        return 0;
    }
    if (parser.isSet(languageOption))
        return checkLanguageChange(registry, parser.positionalArguments());
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "tarnwick-gallery: --out DIR is required\n");
        return 2;
    }
    std::vector<ColourScheme> schemes { ColourScheme::light, ColourScheme::dark };
    if (parser.isSet(themeOption)) {
        const QString theme = parser.value(themeOption);
        if (theme == QLatin1String("light"))
            schemes = { ColourScheme::light };
        else if (theme == QLatin1String("dark"))
            schemes = { ColourScheme::dark };
        else {
            std::fprintf(stderr, "tarnwick-gallery: --theme takes light or dark\n");
            return 2;
        }
    }
    // Holds pointers to the registry's entries, so the registry must stay alive and unchanged
    // until the drawing is done. Named entries keep the order of the command line.
    std::vector<const GalleryEntry*> chosen;
    const QStringList names = parser.positionalArguments();
    for (const QString& name : names) {
        const GalleryEntry* entry = registry.find(name);
        // One unknown name stops the run before a folder is made or anything is drawn.
        if (!entry) {
            std::fprintf(stderr, "tarnwick-gallery: no entry named %s\n", qPrintable(name));
            return 2;
        }
        chosen.push_back(entry);
    }
    if (names.isEmpty())
        for (const GalleryEntry& entry : registry.entries())
            chosen.push_back(&entry);

    const QDir out(parser.value(outOption));
    // mkpath makes missing parent folders as well and succeeds if the folder is already there.
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "tarnwick-gallery: cannot create %s\n", qPrintable(out.absolutePath()));
        return 1;
    }

    // Made only once the arguments have proved usable, and after QApplication, since its
    // constructor registers the fonts and installs the style. One world serves all the drawings.
    const GalleryWorld world;
    const GalleryContext& context = world.context;

    int failures = 0;
    for (const GalleryEntry* entry : chosen) {
        for (ColourScheme scheme : schemes) {
            const QImage image = renderGalleryEntry(*entry, context, scheme);
            const QString path = out.filePath(galleryFileName(*entry, scheme));
            // A null image or a failed save is counted and the loop goes on, so one run reports
            // every entry that fails. Two entries in both themes make four attempts.
            if (image.isNull() || !image.save(path, "PNG")) {
                std::fprintf(stderr, "tarnwick-gallery: could not write %s\n", qPrintable(path));
                ++failures;
            }
        }
    }
    // Warnings fail the run even when every file was written; the files stay in place to be looked
    // at.
    if (g_warnings > 0) {
        std::fprintf(stderr, "tarnwick-gallery: %d warning(s) while drawing\n", int(g_warnings));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
