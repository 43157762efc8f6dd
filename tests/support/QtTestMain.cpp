#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The panel keeps snapshots in the user's data folder: a test run keeps them in a folder of its own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A run registered under a locale (Z83_TEST_LOCALE, with LANG and LC_ALL) would quietly run in C on a
    // machine that lacks it; the application object has just set the locale from the environment.
    const QByteArray wanted = qgetenv("Z83_TEST_LOCALE");
    if (!wanted.isEmpty() && wanted != std::setlocale(LC_NUMERIC, nullptr)) {
        std::fprintf(stderr,
                     "this run needs the locale %s, which this machine lacks: run scripts/setup, which generates it\n",
                     wanted.constData());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
