#include "Platform/testing/XvfbDesktop.h"
#include "Platform/testing/XvfbDesktopTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

// The real program on a private X server with a window manager, with a home, data, runtime and
// session-bus address of the test's own: it reaches no backend, secret store or user service.
namespace tarnwick {
namespace {

constexpr int deadlineMs = 30000;
const QString title = QStringLiteral("Tarnwick");

class ProgramTest : public platform::XvfbDesktopTest
{
protected:
    void SetUp() override
    {
        platform::XvfbDesktopTest::SetUp();
        if (!desktopReady())
            return;
        const QString runtime = path(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        desktop->setEnvironmentValue(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        desktop->setEnvironmentValue(
            QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        desktop->setEnvironmentValue(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=") + runtime + QStringLiteral("/no-bus"));
        desktop->setEnvironmentValue(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        QFile config(path(QStringLiteral("TarnwickConfig.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(R"({"SupabaseURL": "http://127.0.0.1:9", "SupabaseKey": "public-test-key"})");
    }

    QString home() const { return path(QStringLiteral("home")); }
    QString storePath() const
    {
        return home() + QStringLiteral("/.local/share/app.tarnwick.desktop/tarnwick_mac_data.sqlite");
    }

    QProcess* start(const QStringList& arguments = {})
    {
        return launchProgram(
            QStringList { QStringLiteral("--config"), path(QStringLiteral("TarnwickConfig.json")) }
            + arguments);
    }

    // The program with exactly these arguments: without --config it looks beside itself, where the
    // build puts no configuration. What it writes to stderr goes to `errors` when one is named.
    QProcess* launchProgram(const QStringList& arguments, const QString& errors = {})
    {
        QProcess* process = errors.isEmpty()
            ? desktop->launch(QStringLiteral(TARNWICK_EXECUTABLE), arguments)
            // The shell gives way to the program, which keeps its process id.
            : desktop->launch(QStringLiteral("/bin/sh"),
                QStringList { QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" \"$@\" 2>>\"") + errors + QStringLiteral("\""),
                    QStringLiteral(TARNWICK_EXECUTABLE) }
                    + arguments);
        EXPECT_NE(process, nullptr) << qPrintable(desktop->message());
        return process;
    }

    static QString contents(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(in.readAll()) : QString();
    }

    // The program's shown windows carrying the main window's title.
    QList<quint64> mainWindows(QProcess* process)
    {
        QList<quint64> found;
        for (quint64 window : desktop->probe().windowsOf(process->processId())) {
            if (desktop->probe().title(window) == title)
                found << window;
        }
        return found;
    }

    bool waitForMainWindow(QProcess* process)
    {
        return QTest::qWaitFor([&] { return !mainWindows(process).isEmpty(); }, deadlineMs);
    }

    static bool finishes(QProcess* process)
    {
        return process->state() == QProcess::NotRunning || process->waitForFinished(deadlineMs);
    }
};

TEST_F(ProgramTest, TheMainWindowAppearsAndASecondStartRaisesItInsteadOfOpeningAnother)
{
    if (!desktopReady())
        return;
    QProcess* first = start();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitForMainWindow(first));
    const quint64 window = mainWindows(first).constFirst();

    platform::XProbe& probe = desktop->probe();
    probe.iconify(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.isIconified(window); }, deadlineMs));

    QProcess* second = start();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(finishes(second));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop->probe().isIconified(window); }, deadlineMs))
        << "the running instance brings its window back";
    EXPECT_EQ(mainWindows(first), QList<quint64> { window });
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramTest, ABackgroundStartShowsNoWindowUntilTheUserStartsTheProgram)
{
    if (!desktopReady())
        return;
    QProcess* background = start({ QStringLiteral("--background") });
    ASSERT_NE(background, nullptr);
    // The start-up work runs without a window: the local store is opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(storePath()); }, deadlineMs));
    EXPECT_TRUE(desktop->probe().windowsOf(background->processId()).isEmpty());
    EXPECT_EQ(background->state(), QProcess::Running);

    // A second background start (the keeper again) adds nothing.
    QProcess* again = start({ QStringLiteral("--background") });
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(finishes(again));
    EXPECT_EQ(again->exitCode(), 0);
    EXPECT_TRUE(desktop->probe().windowsOf(background->processId()).isEmpty());

    // The user starting the program opens the window of the one running.
    QProcess* user = start();
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(finishes(user));
    EXPECT_TRUE(waitForMainWindow(background));
}

TEST_F(ProgramTest, QuittingLeavesTheStoreConsistent)
{
    if (!desktopReady())
        return;
    QProcess* program = start();
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(waitForMainWindow(program));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(storePath()); }, deadlineMs));

    program->terminate();
    ASSERT_TRUE(finishes(program));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("program-test"));
        db.setDatabaseName(storePath());
        ASSERT_TRUE(db.open());
        QSqlQuery check(db);
        ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")));
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
        QSqlQuery tables(db);
        ASSERT_TRUE(tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")));
        ASSERT_TRUE(tables.next());
        EXPECT_GT(tables.value(0).toInt(), 0) << "the program created its tables before quitting";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program-test"));
}

TEST_F(ProgramTest, QuittingRightAfterAStartAndStartingAgainLeavesOneRunningInstance)
{
    if (!desktopReady())
        return;
    QProcess* first = start();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitForMainWindow(first));

    // Quit while the start-up work may still be loading, and start again as soon as the first stopped
    // taking hand-overs, while it is still ending.
    first->terminate();
    const QString socket = path(QStringLiteral("runtime/app.tarnwick.desktop.instance"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(socket); }, deadlineMs));
    QProcess* second = start();
    ASSERT_NE(second, nullptr);
    // How long the quit takes is measured by bench/program-bench.py (--only quit).
    ASSERT_TRUE(finishes(first));
    EXPECT_EQ(first->exitCode(), 0);

    // The second start waited for the first to end rather than handing over to it, and runs on.
    ASSERT_TRUE(waitForMainWindow(second));
    EXPECT_EQ(second->state(), QProcess::Running);
    // A third start finds it and hands over.
    QProcess* third = start();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(finishes(third));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(second->state(), QProcess::Running);
}

TEST_F(ProgramTest, WithoutAConfigurationTheWindowOpensAndNothingIsQueuedForABackend)
{
    if (!desktopReady())
        return;
    const QString errors = path(QStringLiteral("local.err"));
    QProcess* program = launchProgram({}, errors);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(waitForMainWindow(program)) << qPrintable(contents(errors));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(storePath()); }, deadlineMs));
    const QString dataFolder = QFileInfo(storePath()).path();
    EXPECT_FALSE(QFileInfo::exists(dataFolder + QStringLiteral("/Analytics"))) << "no analytics queue";
    program->terminate();
    ASSERT_TRUE(finishes(program));
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_FALSE(contents(errors).contains(QStringLiteral("SupabaseURL"))) << qPrintable(contents(errors));
}

TEST_F(ProgramTest, AConfigurationThatIsThereButWrongStopsTheStartNamingTheFileAndTheCause)
{
    if (!desktopReady())
        return;
    struct Row
    {
        const char* what;
        std::optional<QByteArray> contents; // absent: the named file does not exist
        QString cause;
    };
    const Row rows[] = {
        { "a named file that is missing", std::nullopt, QStringLiteral("the file does not exist") },
        { "bad JSON", QByteArray("{\"SupabaseURL\": "), QStringLiteral("not valid JSON") },
        { "a key of the wrong type",
            QByteArray(R"({"SupabaseURL": "https://abc.example.co", "SupabaseKey": 7})"),
            QStringLiteral("SupabaseKey must be a JSON string") },
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = path(QStringLiteral("wrong-%1.json").arg(index++));
        if (row.contents) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(*row.contents);
        }
        const QString expected = file + QStringLiteral(": ") + row.cause;

        // Started without a window (the keeper, the waker) it says so on stderr and stops.
        const QString backgroundErrors = file + QStringLiteral(".background.err");
        QProcess* background = launchProgram(
            { QStringLiteral("--config"), file, QStringLiteral("--background") }, backgroundErrors);
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(finishes(background));
        EXPECT_EQ(background->exitCode(), 1);
        EXPECT_TRUE(contents(backgroundErrors).contains(expected)) << qPrintable(contents(backgroundErrors));

        // Started by the user, a dialog says it too, and no main window opens.
        const QString userErrors = file + QStringLiteral(".user.err");
        QProcess* user = launchProgram({ QStringLiteral("--config"), file }, userErrors);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !desktop->probe().windowsOf(user->processId()).isEmpty(); }, deadlineMs));
        const QList<quint64> shown = desktop->probe().windowsOf(user->processId());
        ASSERT_EQ(shown.size(), 1);
        // The desktop's title carries the program's name once, after the dialog's own title.
        const QString shownTitle = desktop->probe().title(shown.front());
        EXPECT_TRUE(shownTitle.startsWith(QStringLiteral("Configuration"))) << qPrintable(shownTitle);
        EXPECT_EQ(shownTitle.count(QStringLiteral("Tarnwick")), 1) << qPrintable(shownTitle);
        EXPECT_TRUE(contents(userErrors).contains(expected)) << qPrintable(contents(userErrors));
        EXPECT_EQ(user->state(), QProcess::Running) << "the dialog waits for the user";
        user->kill();
        user->waitForFinished(deadlineMs);
    }
}

TEST_F(ProgramTest, ItTellsTheVersionItWasBuiltAs)
{
    if (!desktopReady())
        return;
    const QString output = path(QStringLiteral("version.out"));
    QProcess* process = desktop->launch(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" --version >\"$1\""),
            QStringLiteral(TARNWICK_EXECUTABLE), output });
    ASSERT_NE(process, nullptr) << qPrintable(desktop->message());
    ASSERT_TRUE(finishes(process));
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(contents(output).trimmed(), QStringLiteral("Tarnwick " TARNWICK_VERSION));
}

TEST_F(ProgramTest, AConfigurationErrorWaitingForTheUserDoesNotHoldUpTheNextStart)
{
    if (!desktopReady())
        return;
    const QString missing = path(QStringLiteral("missing.json"));
    QProcess* broken = launchProgram({ QStringLiteral("--config"), missing });
    ASSERT_NE(broken, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !desktop->probe().windowsOf(broken->processId()).isEmpty(); }, deadlineMs));

    // With the dialog still open, a start with a good configuration becomes the running instance.
    QProcess* good = start();
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(waitForMainWindow(good));
    EXPECT_EQ(good->state(), QProcess::Running);
    EXPECT_EQ(broken->state(), QProcess::Running) << "the dialog still waits for the user";
    broken->kill();
    broken->waitForFinished(deadlineMs);
}

} // namespace
} // namespace tarnwick
