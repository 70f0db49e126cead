// Reads the includes of every module and fails on an edge the module graph does not allow, and on a
// Qt Widgets header outside the layers that may show widgets.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These names are compared with paths as text: a file's first folder, or its first two for the
// screens. widgetLayers further down is built from some of them, and globals of one file are
// initialised from top to bottom, so the names have to stay above it.
const QString core = QStringLiteral("TarnwickCore");
const QString platform = QStringLiteral("Platform");
const QString backend = QStringLiteral("BackendClient");
const QString analytics = QStringLiteral("TarnwickAnalytics");
const QString auth = QStringLiteral("TarnwickAuth");
const QString infrastructure = QStringLiteral("TarnwickInfrastructure");
const QString social = QStringLiteral("TarnwickSocial");
const QString explore = QStringLiteral("TarnwickExplore");
const QString crypto = QStringLiteral("TarnwickCrypto");
const QString design = QStringLiteral("TarnwickDesign");
const QString app = QStringLiteral("TarnwickApp");
const QString screens = QStringLiteral("TarnwickApp/Screens");
const QString bridge = QStringLiteral("BrowserBridge");
const QString testSupport = QStringLiteral("TestSupport");

// The layers each layer may use besides itself.
QHash<QString, QSet<QString>> allowedEdges()
{
    // The sets build on one another: what is added here reaches the application and its screens
    // too. Only the screens may use both the application and the design layer.
    const QSet<QString> domain { core, platform, backend, analytics, auth, infrastructure };
    QSet<QString> appUses = domain;
    appUses += QSet<QString> { social, explore, crypto };
    QSet<QString> screensUses = appUses;
    screensUses += QSet<QString> { app, design };
    // A layer does not list itself, because forbiddenIncludes passes an include of the same layer
    // before it looks here. The keys also decide what is checked at all: a folder that is no key
    // is skipped, both as the includer and as the target. The table has no cycles; infrastructure
    // may use explore because explore uses core alone.
    return {
        { core, {} },
        { platform, { core } },
        { backend, { core } },
        { analytics, { core } },
        { auth, { core } },
        { infrastructure, { core, platform, backend, analytics, auth, explore } },
        { social, { core, infrastructure, auth, analytics } },
        { explore, { core } },
        { crypto, { core, infrastructure, auth, analytics } },
        { app, appUses },
        { design, { core } },
        { screens, screensUses },
        { bridge, { core, platform } },
        { testSupport, {} },
    };
}

// Layers whose code may include Qt Widgets headers (the main program's entry lies beside the app).
const QSet<QString> widgetLayers { design, screens, testSupport };

// The layer a file belongs to, from its path relative to the source root.
QString layerOf(const QString& relativePath)
{
    // Has to come before the general rule, which would answer TarnwickApp for a screen.
    // TarnwickApp/Screens/Ok.cpp gives TarnwickApp/Screens, while TarnwickApp/Sessions/Bad.cpp
    // gives TarnwickApp. The added slash keeps out folders whose names merely begin with Screens.
    if (relativePath.startsWith(screens + u'/'))
        return screens;
    return relativePath.section(u'/', 0, 0);
}

// The layer an include names, or empty for an include of another kind.
QString layerOfInclude(const QString& included)
{
    // A name without a folder, such as "Theme.h", says nothing of a layer; without this test the
    // file name itself would be taken for one.
    if (!included.contains(u'/'))
        return {};
    return layerOf(included);
}

// The include field is free text for the report: a plain header, a header with a reason in
// brackets, or a fault in a list of interfaces.
struct Finding
{
    QString file;
    QString include;
};

bool isWidgetsHeader(const QString& header)
{
    // Anchored at both ends, so a name has to match whole: QLabel and QtWidgets/QLabel do, QString
    // does not. A header written without the QtWidgets folder counts only if it is listed here.
    static const QRegularExpression widgets(QStringLiteral(
        "^(QtWidgets/"
        ".*|QApplication|QWidget|Q(Abstract)?Button|QPushButton|QToolButton|QCheckBox|QRadioButton|"
        "QLabel|QLineEdit|QTextEdit|QPlainTextEdit|QComboBox|QSpinBox|QSlider|QDialog|QMessageBox|"
        "QFileDialog|QMainWindow|QMenu|QMenuBar|QStatusBar|QToolBar|QSystemTrayIcon|Q[VHG]?BoxLayout|"
        "QGridLayout|QFormLayout|QStackedLayout|QStackedWidget|QLayout|QScrollArea|QSplitter|QFrame|"
        "QStyle|QStyleOption|QStylePainter|QGraphics\\w*|QListWidget|QTreeWidget|QTableWidget|"
        "Q(List|Tree|Table)View|QAbstractItemView|QTabWidget|QGroupBox|QProgressBar|QSizePolicy)$"));
    return widgets.match(header).hasMatch();
}

// Every forbidden include below `root`.
std::vector<Finding> forbiddenIncludes(const QString& root)
{
    const auto edges = allowedEdges();
    // The include has to be the first thing on its line. Commented-out includes do not match, nor
    // do the ones inside this file's own string literals, whose lines begin with a quotation mark.
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    static const QRegularExpression angled(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"));
    std::vector<Finding> findings;
    const QDir base(root);
    QDirIterator it(
        root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        // The first test is on a prefix, not a whole folder name, so build-debug/ is left out as
        // build/ is.
        if (relative.startsWith(u"build") || relative.startsWith(u'.') || relative.startsWith(u"bench/"))
            continue;
        const QString layer = layerOf(relative);
        if (!edges.contains(layer))
            continue;
        // Tests and fakes may also use the test support, and the fakes of the layers they may use.
        const bool testCode = relative.contains(u"/tests/") || relative.contains(u"/testing/");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // The entry may include screens and widget headers, but for other targets it is held to
        // the application's own set.
        const bool isEntry = relative == app + QStringLiteral("/main.cpp");
        // Tests of screens, and the screens' gallery entries (tools/), use what the screens use.
        const bool screenTest = layer == app
            && ((testCode && relative.contains(u"/tests/Screens"))
                || relative.startsWith(app + QStringLiteral("/tools/")));
        // By its path a screen test belongs to TarnwickApp, whose set lacks the design layer.
        // Judged by the screens' set, tests/ScreensShell/OkTest.cpp may include
        // TarnwickDesign/Theme.h, while tests/Sessions/BadTest.cpp may not.
        const QString rules = screenTest ? screens : layer;
        for (const QString& line : lines) {
            if (const auto match = quoted.match(line); match.hasMatch()) {
                const QString included = match.captured(1);
                const QString target = layerOfInclude(included);
                // Passes neighbours named without a folder, folders that are no layer, and the
                // layer's own headers.
                if (target.isEmpty() || !edges.contains(target) || target == layer)
                    continue;
                // Neither set admits this target: the application's leaves the screens out, and
                // the screens' set does not name the screens themselves. Without this exception a
                // screen test could not include the screen it tests.
                if (target == screens && layer == app && (testCode || isEntry || screenTest))
                    continue; // screen tests and the program's entry live beside the app's code
                // No layer's set holds TestSupport, so this is the one way in, and product code
                // that includes it is reported.
                if (testCode && target == testSupport)
                    continue;
                // For example, TarnwickCore has an empty set, so its include of
                // TarnwickInfrastructure/Store/Store.h ends up here as a finding.
                if (!edges.value(rules).contains(target))
                    findings.push_back({ relative, included });
            } else if (const auto match = angled.match(line); match.hasMatch()) {
                const QString header = match.captured(1);
                // widgetLayers is asked about the layer by path, not about the borrowed rules, so
                // screen tests and the entry need their own exceptions.
                if (isWidgetsHeader(header) && !widgetLayers.contains(layer) && !screenTest && !isEntry)
                    findings.push_back({ relative, header });
            }
        }
    }
    return findings;
}

// Inside the application. Its folders are parts: the navigation state (Shell/), the screen kit
// (Screens/Shell, Screens/Common), the assembly (Composition/, Screens/App, main.cpp), the
// shared root files (AppLog.h) and features (every other folder, with its Screens/<Feature>; the panels'
// screens belong to Presenters). Tests, fakes and the gallery's entries (tools/) are not checked here.
enum class AppPart
{
    root,
    navigation,
    screenKit,
    assembly,
    feature,
};

struct AppFolder
{
    AppPart part;
    QString feature; // a feature's name; empty for the other parts
};

// Sorts a path relative to TarnwickApp/ by its leading folders, and serves for the including file
// and the included header alike. Garden/Model.cpp and Screens/Garden/View.cpp both come out as the
// feature Garden, which lets a feature's screens use its models without an entry in
// interfaces.txt.
AppFolder appFolderOf(const QString& insideApp)
{
    QStringList parts = insideApp.split(u'/');
    // No folder at all: main.cpp assembles the program, and other files here, such as AppLog.h,
    // are open to every part.
    if (parts.size() == 1)
        return { insideApp == u"main.cpp" ? AppPart::assembly : AppPart::root, {} };
    if (parts.front() == u"Screens") {
        // For a file directly in Screens/ this is the file's own name, so it counts as a feature
        // by itself.
        const QString folder = parts.value(1);
        if (folder == u"Shell" || folder == u"Common")
            return { AppPart::screenKit, {} };
        if (folder == u"App")
            return { AppPart::assembly, {} };
        // Screen folders named for what the user sees, over the feature folder that holds their models.
        if (folder == u"Panels")
            return { AppPart::feature, QStringLiteral("Presenters") };
        if (folder == u"Friends" || folder == u"Lockers")
            return { AppPart::feature, QStringLiteral("Social") };
        return { AppPart::feature, folder };
    }
    const QString folder = parts.front();
    // Shell means something else here than under Screens: Shell/ViewManager.h is navigation,
    // Screens/Shell/Label.h is the screen kit.
    if (folder == u"Shell")
        return { AppPart::navigation, {} };
    if (folder == u"Composition")
        return { AppPart::assembly, {} };
    // tests/, testing/ and tools/ would come out as features too; appLayeringFindings skips the
    // files there before asking.
    return { AppPart::feature, folder };
}

// The headers through which one feature may use another. Each folder of a feature names those it
// offers in its own interfaces.txt, one "Header.h: why" a line (blank lines and lines starting with '#'
// aside), so that adding a neighbour touches only the feature that offers it.
struct FeatureInterfaces
{
    QSet<QString> headers; // relative to TarnwickApp/
    std::vector<Finding> errors; // a malformed line, or a header the folder does not hold
};

// Collects the lists from every folder below the application into one set. Faults do not stop the
// reading: they are gathered beside the valid headers, and appLayeringFindings reports them with
// the broken includes.
FeatureInterfaces readFeatureInterfaces(const QDir& appRoot)
{
    // A bare header name, a colon and a reason that is not empty. The name may hold no slash, so a
    // folder can offer only headers lying directly in it: "SessionService.h: the running session"
    // matches, "SessionService.h" and "Screens/Pill.h: elsewhere" do not.
    static const QRegularExpression entry(QStringLiteral(R"re(^([^/:\s]+\.h):\s*(\S.*)$)re"));
    FeatureInterfaces interfaces;
    QDirIterator it(
        appRoot.path(), { QStringLiteral("interfaces.txt") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString list = appRoot.relativeFilePath(path);
        const QString folder = QFileInfo(list).path();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            interfaces.errors.push_back({ list, QStringLiteral("cannot be read") });
            continue;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const auto match = entry.match(line);
            if (!match.hasMatch()) {
                // The index starts at 0 and runs over blank and comment lines too, so adding one
                // gives the line number an editor shows.
                interfaces.errors.push_back(
                    { list, QStringLiteral("line %1 (not \"Header.h: why\")").arg(i + 1) });
                continue;
            }
            // Has the same form as an include with TarnwickApp/ cut off, for instance
            // Sessions/SessionService.h, because appRuleBroken looks it up as plain text.
            const QString header = folder + u'/' + match.captured(1);
            // An entry whose header was moved or deleted is reported, so the lists have to follow
            // the folders.
            if (!QFileInfo::exists(appRoot.filePath(header)))
                interfaces.errors.push_back(
                    { list, match.captured(1) + QStringLiteral(" (not in its folder)") });
            else
                interfaces.headers.insert(header);
        }
    }
    return interfaces;
}

// Why `included` may not be included from `file` (both relative to TarnwickApp/), or empty.
QString appRuleBroken(const QString& file, const QString& included, const QSet<QString>& interfaces)
{
    const AppFolder from = appFolderOf(file);
    const AppFolder to = appFolderOf(included);
    // Comes before the switch, so the shared root headers are open even to navigation, which may
    // otherwise use only itself.
    if (to.part == AppPart::root)
        return {};
    switch (from.part) {
    case AppPart::root:
    case AppPart::navigation:
        // Files in the application's root share this rule: being open to every part, they would
        // otherwise carry features or screens into navigation.
        if (to.part != AppPart::navigation)
            return QStringLiteral("navigation knows no feature, screen or assembly");
        return {};
    case AppPart::screenKit:
        if (to.part == AppPart::assembly)
            return QStringLiteral("the screen kit knows not the app assembly");
        // A feature's models and its screens are both AppPart::feature, so the path itself has to
        // tell them apart. The kit may include Sessions/LockSession.h but not
        // Screens/Sessions/View.h.
        if (to.part == AppPart::feature && included.startsWith(u"Screens/"))
            return QStringLiteral("the screen kit knows no feature screen");
        return {};
    case AppPart::assembly:
        return {};
    case AppPart::feature:
        if (to.part == AppPart::assembly)
            return QStringLiteral("a feature knows not the app assembly");
        // Navigation and the kit fall through as allowed, and so does the feature's own code. From
        // Garden, Sessions/SessionService.h passes once the sessions list it, while
        // Sessions/Internal.h is refused.
        if (to.part == AppPart::feature && to.feature != from.feature && !interfaces.contains(included))
            return QStringLiteral("a feature uses another only through the interfaces it names");
        return {};
    }
    return {};
}

// Every include inside the application below `root` that breaks its rules, and every fault of the
// lists of interfaces.
std::vector<Finding> appLayeringFindings(const QString& root)
{
    // The captured part leaves out TarnwickApp/, so it is relative to the same folder as the file
    // names below. Includes of other modules do not match; forbiddenIncludes judges those.
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"TarnwickApp/([^"]+)")re"));
    std::vector<Finding> findings;
    const QDir base(root + u'/' + app);
    if (!base.exists())
        return findings;
    FeatureInterfaces interfaces = readFeatureInterfaces(base);
    // Only the errors are moved out; the headers stay in place for the loop below.
    findings = std::move(interfaces.errors);
    QDirIterator it(base.path(), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = base.relativeFilePath(it.next());
        if (relative.startsWith(u"tests/") || relative.startsWith(u"testing/")
            || relative.startsWith(u"tools/"))
            continue;
        QFile file(base.filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const auto match = quoted.match(line);
            if (!match.hasMatch())
                continue;
            const QString reason = appRuleBroken(relative, match.captured(1), interfaces.headers);
            // knownKey cuts the text at the bracket that opens here, so a change to this form has
            // to be made there too.
            if (!reason.isEmpty())
                findings.push_back({ relative, match.captured(1) + QStringLiteral(" (") + reason + u')' });
        }
    }
    return findings;
}

QString knownKey(const Finding& finding)
{
    return finding.file + QStringLiteral(" -> ") + finding.include.section(QStringLiteral(" ("), 0, 0);
}

// One line for each finding, so a failing run shows them together. A .txt file can only be a list
// of interfaces, whose faults are something it has, not something it includes.
std::string describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings)
        text += f.file.toStdString() + (f.file.endsWith(u".txt") ? " has " : " includes ")
            + f.include.toStdString() + "\n";
    return text;
}

} // namespace

TEST(Layering, EveryIncludeFollowsTheModuleGraph)
{
    const auto findings = forbiddenIncludes(QStringLiteral(TARNWICK_SOURCE_DIR));
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// Runs the check on a small made-up tree with known faults, since an empty result on the real
// sources would also come from a check that finds nothing. The included headers need not exist:
// only the text of the includes is read.
TEST(Layering, TheCheckSeesAForbiddenEdgeAndAWidgetsHeader)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& relative, const QByteArray& text) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed ASSERT leaves just this lambda: the failure is recorded and the test goes on
        // with the next write.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("TarnwickCore/Fine.h"), "#include <QString>\n");
    write(QStringLiteral("TarnwickCore/Bad.h"), "#include \"TarnwickInfrastructure/Store/Store.h\"\n");
    // Just the widget header is a fault here; the application may use the core.
    write(QStringLiteral("TarnwickApp/Sessions/Bad.cpp"),
        "#include <QWidget>\n#include \"TarnwickCore/Fine.h\"\n");
    write(QStringLiteral("TarnwickApp/Screens/Ok.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    // The design layer may use the core alone, so this is the forbidden direction: screens may
    // know both sides, design may not know the application.
    write(QStringLiteral("TarnwickDesign/Bad.cpp"), "#include \"TarnwickApp/Sessions/SessionService.h\"\n");
    write(QStringLiteral("TarnwickApp/tests/ScreensShell/OkTest.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    write(QStringLiteral("TarnwickApp/tests/Sessions/BadTest.cpp"), "#include \"TarnwickDesign/Theme.h\"\n");
    const auto findings = forbiddenIncludes(root.path());
    QStringList seen;
    for (const Finding& f : findings)
        seen << f.file + QStringLiteral(" -> ") + f.include;
    // The directory iterator promises no order, so both sides are compared sorted.
    seen.sort();
    EXPECT_EQ(seen,
        (QStringList { QStringLiteral("TarnwickApp/Sessions/Bad.cpp -> QWidget"),
            QStringLiteral("TarnwickApp/tests/Sessions/BadTest.cpp -> TarnwickDesign/Theme.h"),
            QStringLiteral("TarnwickCore/Bad.h -> TarnwickInfrastructure/Store/Store.h"),
            QStringLiteral("TarnwickDesign/Bad.cpp -> TarnwickApp/Sessions/SessionService.h") }));
}

TEST(Layering, InsideTheApplicationNavigationTheKitAndFeaturesKeepApart)
{
    const std::vector<Finding> broken = appLayeringFindings(QStringLiteral(TARNWICK_SOURCE_DIR));
    EXPECT_TRUE(broken.empty()) << describe(broken);
}

TEST(Layering, TheApplicationCheckSeesEachRule)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& relative, const QByteArray& text) {
        const QString path = root.filePath(QStringLiteral("TarnwickApp/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The view manager is navigation and AppLog.h a root file, so only the third include is a
    // finding.
    write(QStringLiteral("Shell/Navigation.cpp"),
        "#include \"TarnwickApp/Shell/ViewManager.h\"\n#include \"TarnwickApp/AppLog.h\"\n"
        "#include \"TarnwickApp/Sessions/LockSession.h\"\n");
    // The first include is a feature's model, which the kit may use; the feature screen and the
    // assembly are findings.
    write(QStringLiteral("Screens/Common/Kit.cpp"),
        "#include \"TarnwickApp/Sessions/LockSession.h\"\n#include "
        "\"TarnwickApp/Screens/Sessions/View.h\"\n"
        "#include \"TarnwickApp/Composition/ContentViewModel.h\"\n");
    write(QStringLiteral("Sessions/SessionsRoutes.cpp"),
        "#include \"TarnwickApp/Composition/DependencyContainer.h\"\n"
        "#include \"TarnwickApp/Composition/Adapter.h\"\n");
    // Must give no finding: the assembly may include any header, offered or not.
    write(QStringLiteral("Composition/Root.cpp"), "#include \"TarnwickApp/Garden/Anything.h\"\n");
    // The sessions offer their service; a malformed line and a header that is not there are faults.
    write(QStringLiteral("Sessions/SessionService.h"), "");
    write(QStringLiteral("Sessions/interfaces.txt"),
        "# What the sessions offer\nSessionService.h: the running session\n\nSessionService.h\n"
        "Screens/Pill.h: elsewhere\nMissing.h: gone\n");
    // The offered service, the feature's own header and the navigation pass; Internal.h and the
    // assembly are findings.
    write(QStringLiteral("Garden/Model.cpp"),
        "#include \"TarnwickApp/Sessions/SessionService.h\"\n#include \"TarnwickApp/Sessions/Internal.h\"\n"
        "#include \"TarnwickApp/Composition/AppAssembler.h\"\n"
        "#include \"TarnwickApp/Garden/Other.h\"\n#include \"TarnwickApp/Shell/ViewManager.h\"\n");
    // Shows that a screen folder shares its feature's models and may use the kit, but not another
    // feature's screen.
    write(QStringLiteral("Screens/Garden/View.cpp"),
        "#include \"TarnwickApp/Garden/Model.h\"\n#include \"TarnwickApp/Screens/Shell/Label.h\"\n"
        "#include \"TarnwickApp/Screens/Sessions/Pill.h\"\n");
    // Passes only because the Panels folder is mapped to the feature Presenters.
    write(QStringLiteral("Screens/Panels/Panel.cpp"), "#include \"TarnwickApp/Presenters/Model.h\"\n");
    // The same include is a finding in Garden/Model.cpp; here it is not, as tests/ is skipped.
    write(QStringLiteral("tests/Garden/AnyTest.cpp"), "#include \"TarnwickApp/Sessions/Internal.h\"\n");
    QStringList seen;
    for (const Finding& f : appLayeringFindings(root.path()))
        seen << knownKey(f);
    seen.sort();
    // Eleven findings: eight includes and three faults of the list. What was written above and is
    // missing here has to be allowed, so the comparison also catches a rule that became too
    // strict.
    EXPECT_EQ(seen,
        (QStringList { QStringLiteral("Garden/Model.cpp -> Composition/AppAssembler.h"),
            QStringLiteral("Garden/Model.cpp -> Sessions/Internal.h"),
            QStringLiteral("Screens/Common/Kit.cpp -> Composition/ContentViewModel.h"),
            QStringLiteral("Screens/Common/Kit.cpp -> Screens/Sessions/View.h"),
            QStringLiteral("Screens/Garden/View.cpp -> Screens/Sessions/Pill.h"),
            QStringLiteral("Sessions/SessionsRoutes.cpp -> Composition/Adapter.h"),
            QStringLiteral("Sessions/SessionsRoutes.cpp -> Composition/DependencyContainer.h"),
            QStringLiteral("Sessions/interfaces.txt -> Missing.h"),
            QStringLiteral("Sessions/interfaces.txt -> line 4"),
            QStringLiteral("Sessions/interfaces.txt -> line 5"),
            QStringLiteral("Shell/Navigation.cpp -> Sessions/LockSession.h") }));
}
