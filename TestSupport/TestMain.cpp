#ifdef TARNWICK_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

// Tests of services and view models run without Qt Widgets; screen tests get a widgets application.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    TestApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnwickTests"));
    QCoreApplication::setApplicationName(QStringLiteral("TarnwickTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
