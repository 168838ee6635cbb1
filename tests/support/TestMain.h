// The main of a test executable.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// The main of a test executable: its one test class, run under the application object its
// tests need, so the executable takes Qt Test's arguments (a test function's name among them).
#define FAREBOARD_TEST_MAIN(TestClass) FAREBOARD_TEST_MAIN_WITH(QApplication, TestClass)
// For tests that open no window.
#define FAREBOARD_TEST_MAIN_GUILESS(TestClass) FAREBOARD_TEST_MAIN_WITH(QCoreApplication, TestClass)

#define FAREBOARD_TEST_MAIN_WITH(Application, TestClass)                                           \
    int main(int argc, char** argv) {                                                              \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
