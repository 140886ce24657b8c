// The main of every test program: an offscreen application, so that widgets, timers and queued
// deliveries work, then GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QApplication::setApplicationName("Lumivare");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
