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
const QString app = QStringLiteral("Tarnwick_Mac");
const QString screens = QStringLiteral("Tarnwick_Mac/Screens");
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
        { infrastructure, { core, platform, backend, analytics, auth } },
        { social, { core, infrastructure, auth, analytics } },
        { explore, { core, infrastructure, auth, analytics } },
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
    write(QStringLiteral("Tarnwick_Mac/Sessions/Bad.cpp"),
        "#include <QWidget>\n#include \"TarnwickCore/Fine.h\"\n");
    write(QStringLiteral("Tarnwick_Mac/Screens/Ok.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    write(QStringLiteral("TarnwickDesign/Bad.cpp"), "#include \"Tarnwick_Mac/Sessions/SessionService.h\"\n");
    write(QStringLiteral("Tarnwick_Mac/tests/ScreensShell/OkTest.cpp"),
        "#include <QWidget>\n#include \"TarnwickDesign/Theme.h\"\n");
    write(QStringLiteral("Tarnwick_Mac/tests/Sessions/BadTest.cpp"), "#include \"TarnwickDesign/Theme.h\"\n");
    const auto findings = forbiddenIncludes(root.path());
    QStringList seen;
    for (const Finding& f : findings)
        seen << f.file + QStringLiteral(" -> ") + f.include;
    seen.sort();
    EXPECT_EQ(seen,
        (QStringList { QStringLiteral("TarnwickCore/Bad.h -> TarnwickInfrastructure/Store/Store.h"),
            QStringLiteral("TarnwickDesign/Bad.cpp -> Tarnwick_Mac/Sessions/SessionService.h"),
            QStringLiteral("Tarnwick_Mac/Sessions/Bad.cpp -> QWidget"),
            QStringLiteral("Tarnwick_Mac/tests/Sessions/BadTest.cpp -> TarnwickDesign/Theme.h") }));
}
