// The watch on Qt's warnings itself (qt_warnings.h): which messages it
// holds against a test, and which a test may declare.
#include "qt_warnings.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QtGlobal>
#include <thread>

namespace {

using zk::testing::ExpectQtWarning;
using zk::testing::takeUnexpectedQtWarnings;

Q_LOGGING_CATEGORY(watchedCategory, "zk.watched")

TEST(QtWarnings, WarningsAndCriticalMessagesAreHeldAgainstTheTestNotesAreNot) {
    qDebug("a debug note");
    qInfo("an informative note");
    qWarning("a warning %d", 1);
    qCCritical(watchedCategory) << "a critical message";
    // From another of the program's threads too.
    std::thread([] { qWarning("from a thread"); }).join();
    EXPECT_EQ(takeUnexpectedQtWarnings(),
              (std::vector<std::string>{"Qt warning: a warning 1",
                                        "Qt critical (zk.watched): a critical message",
                                        "Qt warning: from a thread"}));
}

TEST(QtWarnings, ATestDeclaresTheWarningItProvokesForAsLongAsItDeclaresIt) {
    {
        const ExpectQtWarning guard("plug-in");
        qWarning("the plug-in is old");
        qWarning("another plug-in is old");
        qWarning("a window is gone");
        EXPECT_EQ(guard.seen(), 2);
        EXPECT_EQ(takeUnexpectedQtWarnings(),
                  std::vector<std::string>{"Qt warning: a window is gone"});
    }
    qWarning("the plug-in is old");
    EXPECT_EQ(takeUnexpectedQtWarnings(),
              std::vector<std::string>{"Qt warning: the plug-in is old"});
}

}  // namespace
