// qt_test_main.cpp: GoogleTest's main for end-to-end tests that talk D-Bus through QtDBus, which needs a QCoreApplication.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Never runs an event loop: QtDBus answers blocking calls from a thread of its own.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
