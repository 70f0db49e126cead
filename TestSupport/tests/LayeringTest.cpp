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
    const QSet<QString> domain { core, platform, backend, analytics, auth, infrastructure };
    QSet<QString> appUses = domain;
    appUses += QSet<QString> { social, explore, crypto };
    QSet<QString> screensUses = appUses;
    screensUses += QSet<QString> { app, design };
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
    if (relativePath.startsWith(screens + u'/'))
        return screens;
    return relativePath.section(u'/', 0, 0);
}

// The layer an include names, or empty for an include of another kind.
QString layerOfInclude(const QString& included)
{
    if (!included.contains(u'/'))
        return {};
    return layerOf(included);
}

struct Finding
{
    QString file;
    QString include;
};

bool isWidgetsHeader(const QString& header)
{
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
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    static const QRegularExpression angled(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"));
    std::vector<Finding> findings;
    const QDir base(root);
    QDirIterator it(
        root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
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
        const bool isEntry = relative == app + QStringLiteral("/main.cpp");
        // Tests of screens, and the screens' gallery entries (tools/), use what the screens use.
        const bool screenTest = layer == app
            && ((testCode && relative.contains(u"/tests/Screens"))
                || relative.startsWith(app + QStringLiteral("/tools/")));
        const QString rules = screenTest ? screens : layer;
        for (const QString& line : lines) {
            if (const auto match = quoted.match(line); match.hasMatch()) {
                const QString included = match.captured(1);
                const QString target = layerOfInclude(included);
                if (target.isEmpty() || !edges.contains(target) || target == layer)
                    continue;
                if (target == screens && layer == app && (testCode || isEntry || screenTest))
                    continue; // screen tests and the program's entry live beside the app's code
                if (testCode && target == testSupport)
                    continue;
                if (!edges.value(rules).contains(target))
                    findings.push_back({ relative, included });
            } else if (const auto match = angled.match(line); match.hasMatch()) {
                const QString header = match.captured(1);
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

AppFolder appFolderOf(const QString& insideApp)
{
    QStringList parts = insideApp.split(u'/');
    if (parts.size() == 1)
        return { insideApp == u"main.cpp" ? AppPart::assembly : AppPart::root, {} };
    if (parts.front() == u"Screens") {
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
    if (folder == u"Shell")
        return { AppPart::navigation, {} };
    if (folder == u"Composition")
        return { AppPart::assembly, {} };
    return { AppPart::feature, folder };
}

// The headers through which one feature may use another, each with why.
const QHash<QString, const char*>& featureInterfaces()
{
    static const QHash<QString, const char*> interfaces {
        { QStringLiteral("Account/AuthService.h"), "the emergency exits ask who is signed in" },
        { QStringLiteral("Account/AccountPopups.h"), "a page asks the user to sign in" },
        { QStringLiteral("Account/AuthServiceAccountSource.h"),
            "the signed-in account as the shell shows it" },
        { QStringLiteral("Sessions/SessionsViewModel.h"),
            "Home shows the running session as the sessions page does" },
        { QStringLiteral("Screens/Sessions/ActiveSessionCardView.h"),
            "Home shows the running session's card" },
        { QStringLiteral("Screens/Sessions/RecentSessionRowView.h"), "Home lists today's sessions" },
        { QStringLiteral("Social/FriendsViewModel.h"), "Home shows the friends as the friends page does" },
        { QStringLiteral("Social/LockersViewModel.h"), "Home shows the lockers as the lockers page does" },
        { QStringLiteral("Social/FriendsPage.h"), "Home opens the friends page" },
        { QStringLiteral("Social/LockersPage.h"), "Home opens the lockers page" },
        { QStringLiteral("Screens/Friends/FriendCardView.h"), "Home shows the friends' cards" },
        { QStringLiteral("Screens/Panels/LivePulseDot.h"), "Home marks lockers with members in a session" },
        { QStringLiteral("Screens/Panels/LivePulseModifier.h"),
            "a friend's card pulses while they are in a session" },
        { QStringLiteral("AppGroups/AppGroup.h"),
            "the group record that sessions, schedules and limits block" },
        { QStringLiteral("AppGroups/AppGroupCountTexts.h"),
            "how a group's counts of apps and sites are written" },
        { QStringLiteral("AppGroups/AppGroupService.h"),
            "the groups that sessions, schedules and limits offer" },
        { QStringLiteral("AppGroups/GroupApp.h"), "an application of a group, as a session records it" },
        { QStringLiteral("AppGroups/InstalledApps.h"), "the installed applications' names and icons" },
        { QStringLiteral("AppGroups/AppGroupsPage.h"), "a page opens the app-groups page" },
        { QStringLiteral("TimeLimits/TimeLimitsPage.h"), "a page opens the time-limits page" },
        { QStringLiteral("Calendar/CalendarDayTarget.h"), "Home opens the calendar on the next run's day" },
        { QStringLiteral("AppGroups/AppGroupEditorTarget.h"),
            "a page opens the group editor through its target" },
        { QStringLiteral("AppGroups/StoredLists.h"), "how the local store writes lists of apps and sites" },
        { QStringLiteral("Blocking/AppBlocker.h"),
            "a limit blocks through the session's application blocker" },
        { QStringLiteral("Blocking/BrowserTabBlocker.h"),
            "limits and the frontmost watcher read browser tabs" },
        { QStringLiteral("Calendar/FormattedDuration.h"), "the one way a length of time is written" },
        { QStringLiteral("Calendar/CalendarEventService.h"),
            "the settings show and switch the calendars the calendar page reads" },
        { QStringLiteral("Calendar/CalendarDesktop.h"),
            "the settings send the user to the desktop's calendar accounts" },
        { QStringLiteral("Frontmost/FrontmostReading.h"), "what is in front, which the limits count" },
        { QStringLiteral("Frontmost/FrontmostThing.h"), "the application or site in front" },
        { QStringLiteral("Schedules/ScheduleService.h"), "the calendar shows the schedules" },
        { QStringLiteral("Schedules/ScheduleText.h"), "how days and times of day are written" },
        { QStringLiteral("Schedules/SchedulesPopups.h"), "the calendar opens the schedule editor" },
        { QStringLiteral("Schedules/SessionSchedule.h"), "the schedule record the calendar shows" },
        { QStringLiteral("Sessions/EmergencyExitCounting.h"),
            "the emergency exits left, shared with the limits" },
        { QStringLiteral("Sessions/LockSession.h"), "the session record" },
        { QStringLiteral("Sessions/SessionsPopups.h"), "the session popups the presenters open" },
        { QStringLiteral("Account/NotificationPreferencesService.h"),
            "the settings show the account's notification switches" },
        { QStringLiteral("Home/NotificationAuthViewModel.h"),
            "the notification permission the program keeps, which the onboarding and settings show" },
        { QStringLiteral("Sessions/SessionNotifier.h"),
            "turning off session-complete withdraws the pending notification" },
        { QStringLiteral("Sessions/SessionSettings.h"), "the session-complete switch the notifier reads" },
        { QStringLiteral("Sessions/SessionEnforcing.h"), "the seam the blocking implements for a session" },
        { QStringLiteral("Sessions/SessionKeeper.h"), "the blocking arms the keeper of a session" },
        { QStringLiteral("Sessions/SessionKnock.h"), "what a blocker reports when it blocks" },
        { QStringLiteral("Sessions/SessionRepository.h"), "the calendar reads past sessions" },
        { QStringLiteral("Sessions/SessionService.h"), "the running session, which most features follow" },
        { QStringLiteral("Sessions/UserCalendar.h"), "the user's calendar: days, weeks and their start" },
        { QStringLiteral("TimeLimits/HostMatching.h"), "how a site's address matches a host" },
        { QStringLiteral("TimeLimits/SiteList.h"), "a list of sites, as a blocker reads it" },
        { QStringLiteral("TimeLimits/TimeLimit.h"), "the limit record the panels show" },
        { QStringLiteral("TimeLimits/TimeLimitService.h"), "the panels follow the limits" },
        { QStringLiteral("TimeLimits/TimeLimitsPopups.h"), "the limit popups the presenters open" },
    };
    return interfaces;
}

// Why `included` may not be included from `file` (both relative to TarnwickApp/), or empty.
QString appRuleBroken(const QString& file, const QString& included)
{
    const AppFolder from = appFolderOf(file);
    const AppFolder to = appFolderOf(included);
    if (to.part == AppPart::root)
        return {};
    switch (from.part) {
    case AppPart::root:
    case AppPart::navigation:
        if (to.part != AppPart::navigation)
            return QStringLiteral("navigation knows no feature, screen or assembly");
        return {};
    case AppPart::screenKit:
        if (to.part == AppPart::assembly)
            return QStringLiteral("the screen kit knows not the app assembly");
        if (to.part == AppPart::feature && included.startsWith(u"Screens/"))
            return QStringLiteral("the screen kit knows no feature screen");
        return {};
    case AppPart::assembly:
        return {};
    case AppPart::feature:
        // A feature's routes still take some services from the container.
        if (file.endsWith(u"Routes.cpp") && included == u"Composition/DependencyContainer.h")
            return {};
        if (to.part == AppPart::assembly)
            return QStringLiteral("a feature knows not the app assembly");
        if (to.part == AppPart::feature && to.feature != from.feature
            && !featureInterfaces().contains(included))
            return QStringLiteral("a feature uses another only through the interfaces it names");
        return {};
    }
    return {};
}

// Every include inside the application below `root` that breaks its rules, known ones included.
std::vector<Finding> appLayeringFindings(const QString& root)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"TarnwickApp/([^"]+)")re"));
    std::vector<Finding> findings;
    const QDir base(root + u'/' + app);
    if (!base.exists())
        return findings;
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
            const QString reason = appRuleBroken(relative, match.captured(1));
            if (!reason.isEmpty())
                findings.push_back({ relative, match.captured(1) + QStringLiteral(" (") + reason + u')' });
        }
    }
    return findings;
}

QString knownKey(const Finding& finding)
{
    return finding.file + QStringLiteral(" -> ") + finding.include.section(u' ', 0, 0);
}

std::string describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings)
        text += f.file.toStdString() + " includes " + f.include.toStdString() + "\n";
    return text;
}

} // namespace

TEST(Layering, EveryIncludeFollowsTheModuleGraph)
{
    const auto findings = forbiddenIncludes(QStringLiteral(TARNWICK_SOURCE_DIR));
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

TEST(Layering, TheCheckSeesAForbiddenEdgeAndAWidgetsHeader)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&](const QString& relative, const QByteArray& text) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("TarnwickCore/Fine.h"), "#include <QString>\n");
    write(QStringLiteral("TarnwickCore/Bad.h"), "#include \"TarnwickInfrastructure/Store/Store.h\"\n");
    write(QStringLiteral("TarnwickApp/Sessions/Bad.cpp"),
        "#include <QWidget>\n#include \"TarnwickCore/Fine.h\"\n");
    write(QStringLiteral("TarnwickApp/Screens/Ok.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    write(QStringLiteral("TarnwickDesign/Bad.cpp"), "#include \"TarnwickApp/Sessions/SessionService.h\"\n");
    write(QStringLiteral("TarnwickApp/tests/ScreensShell/OkTest.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    write(QStringLiteral("TarnwickApp/tests/Sessions/BadTest.cpp"), "#include \"TarnwickDesign/Theme.h\"\n");
    const auto findings = forbiddenIncludes(root.path());
    QStringList seen;
    for (const Finding& f : findings)
        seen << f.file + QStringLiteral(" -> ") + f.include;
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
    write(QStringLiteral("Shell/Navigation.cpp"),
        "#include \"TarnwickApp/Shell/ViewManager.h\"\n#include \"TarnwickApp/AppLog.h\"\n"
        "#include \"TarnwickApp/Sessions/LockSession.h\"\n");
    write(QStringLiteral("Screens/Common/Kit.cpp"),
        "#include \"TarnwickApp/Sessions/LockSession.h\"\n#include "
        "\"TarnwickApp/Screens/Sessions/View.h\"\n"
        "#include \"TarnwickApp/Composition/ContentViewModel.h\"\n");
    write(QStringLiteral("Sessions/SessionsRoutes.cpp"),
        "#include \"TarnwickApp/Composition/DependencyContainer.h\"\n"
        "#include \"TarnwickApp/Composition/Adapter.h\"\n");
    write(QStringLiteral("Composition/Root.cpp"), "#include \"TarnwickApp/Garden/Anything.h\"\n");
    write(QStringLiteral("Garden/Model.cpp"),
        "#include \"TarnwickApp/Sessions/SessionService.h\"\n#include \"TarnwickApp/Sessions/Internal.h\"\n"
        "#include \"TarnwickApp/Composition/AppAssembler.h\"\n"
        "#include \"TarnwickApp/Garden/Other.h\"\n#include \"TarnwickApp/Shell/ViewManager.h\"\n");
    write(QStringLiteral("Screens/Garden/View.cpp"),
        "#include \"TarnwickApp/Garden/Model.h\"\n#include \"TarnwickApp/Screens/Shell/Label.h\"\n"
        "#include \"TarnwickApp/Screens/Sessions/Pill.h\"\n");
    write(QStringLiteral("Screens/Panels/Panel.cpp"), "#include \"TarnwickApp/Presenters/Model.h\"\n");
    write(QStringLiteral("tests/Garden/AnyTest.cpp"), "#include \"TarnwickApp/Sessions/Internal.h\"\n");
    QStringList seen;
    for (const Finding& f : appLayeringFindings(root.path()))
        seen << knownKey(f);
    seen.sort();
    EXPECT_EQ(seen,
        (QStringList { QStringLiteral("Garden/Model.cpp -> Composition/AppAssembler.h"),
            QStringLiteral("Garden/Model.cpp -> Sessions/Internal.h"),
            QStringLiteral("Screens/Common/Kit.cpp -> Composition/ContentViewModel.h"),
            QStringLiteral("Screens/Common/Kit.cpp -> Screens/Sessions/View.h"),
            QStringLiteral("Screens/Garden/View.cpp -> Screens/Sessions/Pill.h"),
            QStringLiteral("Sessions/SessionsRoutes.cpp -> Composition/Adapter.h"),
            QStringLiteral("Shell/Navigation.cpp -> Sessions/LockSession.h") }));
}
