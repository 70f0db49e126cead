#include "TarnwickCore/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Restores the variable the test changes.
class PluginPathVariable
{
public:
    PluginPathVariable()
        : m_saved(qgetenv(programPluginPathVariable))
        , m_wasSet(qEnvironmentVariableIsSet(programPluginPathVariable))
    { }
    ~PluginPathVariable()
    {
        if (m_wasSet)
            qputenv(programPluginPathVariable, m_saved);
        else
            qunsetenv(programPluginPathVariable);
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

// Only plugins/ beside the program and the folder the variable adds are searched: a folder fixed when
// the program was built (its build tree) may belong to anyone where it is installed.
TEST(ProgramPluginTest, LooksOnlyBesideTheProgramAndInTheFolderTheVariableAdds)
{
    PluginPathVariable restore;
    const QString file = QStringLiteral("libtarnwick-keyring.so");
    const QString beside
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins/") + file);
    QTemporaryDir extra;
    ASSERT_TRUE(extra.isValid());

    qunsetenv(programPluginPathVariable);
    EXPECT_EQ(programPluginPaths(file), QStringList { beside });

    qputenv(programPluginPathVariable, QFile::encodeName(extra.path()));
    EXPECT_EQ(programPluginPaths(file), (QStringList { beside, extra.filePath(file) }));
}

} // namespace
} // namespace tarnwick
