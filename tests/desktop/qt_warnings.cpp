#include "qt_warnings.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace zk::testing {

namespace {

// Notes of the platform and the harness that say nothing about the program.
// Each entry is a piece of the message's text.
const char* const kExpected[] = {
    // ctest and the desktops' sessions start the tests without a runtime
    // folder; Qt makes one of its own.
    "QStandardPaths: XDG_RUNTIME_DIR not set",
};

// The offscreen platform warns about every window feature it lacks
// (raising, keyboard grabs): not even written out.
bool quietNote(const QString& text) {
    return text.startsWith(QStringLiteral("This plugin does not support"));
}

// What the handler saw, from whichever thread Qt writes from.
struct Messages {
    std::mutex lock;
    std::vector<ExpectQtWarning*> guards;
    bool inTest = false;
    std::vector<std::string> duringTest;
    std::vector<std::string> outsideTests;
};

Messages& messages() {
    static Messages m;
    return m;
}

QtMessageHandler standardHandler = nullptr;

const char* kindOf(QtMsgType type) {
    switch (type) {
        case QtWarningMsg: return "warning";
        case QtCriticalMsg: return "critical";
        case QtFatalMsg: return "fatal";
        default: return "message";
    }
}

bool expectedAnyway(const std::string& text) {
    return std::any_of(std::begin(kExpected), std::end(kExpected),
                       [&](const char* piece) { return text.find(piece) != std::string::npos; });
}

void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) return;
    const std::string message = text.toStdString();
    if (expectedAnyway(message)) return;
    Messages& m = messages();
    const std::lock_guard<std::mutex> hold(m.lock);
    for (ExpectQtWarning* guard : m.guards) {
        if (guard->takes(message)) return;
    }
    std::string line = std::string("Qt ") + kindOf(type);
    if (context.category && std::string(context.category) != "default") {
        line += std::string(" (") + context.category + ")";
    }
    line += ": " + message;
    (m.inTest ? m.duringTest : m.outsideTests).push_back(std::move(line));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (quietNote(text)) return;
    record(type, context, text);
    if (standardHandler) standardHandler(type, context, text);
}

// Fails each test for the messages it let through, from its end, where the
// failure still counts for it.
class FailingListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Messages& m = messages();
        const std::lock_guard<std::mutex> hold(m.lock);
        m.inTest = true;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Each message once, with how often it came.
        std::vector<std::pair<std::string, int>> seen;
        for (std::string& line : takeUnexpectedQtWarnings()) {
            const auto same = std::ranges::find(seen, line, &std::pair<std::string, int>::first);
            if (same == seen.end()) {
                seen.emplace_back(std::move(line), 1);
            } else {
                ++same->second;
            }
        }
        for (const auto& [line, times] : seen) {
            ADD_FAILURE() << "an unexpected message" << (times > 1 ? ", " : "")
                          << (times > 1 ? std::to_string(times) + " times" : "") << ": " << line;
        }
        Messages& m = messages();
        const std::lock_guard<std::mutex> hold(m.lock);
        m.inTest = false;
    }
};

}  // namespace

void watchQtWarnings() {
    standardHandler = qInstallMessageHandler(handle);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailingListener);
}

std::vector<std::string> takeUnexpectedQtWarnings() {
    Messages& m = messages();
    const std::lock_guard<std::mutex> hold(m.lock);
    return std::exchange(m.duringTest, {});
}

bool reportQtWarningsOutsideTests() {
    Messages& m = messages();
    const std::lock_guard<std::mutex> hold(m.lock);
    for (const std::string& line : m.outsideTests) {
        std::fprintf(stderr, "an unexpected message outside the tests: %s\n", line.c_str());
    }
    return !m.outsideTests.empty();
}

ExpectQtWarning::ExpectQtWarning(std::string text) : text_(std::move(text)) {
    Messages& m = messages();
    const std::lock_guard<std::mutex> hold(m.lock);
    m.guards.push_back(this);
}

ExpectQtWarning::~ExpectQtWarning() {
    Messages& m = messages();
    const std::lock_guard<std::mutex> hold(m.lock);
    std::erase(m.guards, this);
}

bool ExpectQtWarning::takes(const std::string& message) {
    if (message.find(text_) == std::string::npos) return false;
    ++seen_;
    return true;
}

}  // namespace zk::testing
