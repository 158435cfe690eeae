#pragma once
// Qt's warnings in the tests of the front end: every warning, critical or
// fatal message that Qt (or the program through it) writes fails the test
// it comes in, or the whole run where it comes outside any test, unless the
// short list in qt_warnings.cpp expects it (the platform's and the
// harness's own notes) or the running test declares it with an
// ExpectQtWarning. The messages still go to the standard error as they
// come, where they show beside what the test did.
#include <atomic>
#include <string>
#include <vector>

namespace zk::testing {

// Installs the message handler and the listener that fails a test for the
// messages it let through. The test main calls it once, before the
// QApplication is made and after GoogleTest has read its arguments.
void watchQtWarnings();

// The unexpected messages since the running test began (or since the last
// call), taken: a test that reports them itself, naming its own step, keeps
// them from being reported again at its end.
std::vector<std::string> takeUnexpectedQtWarnings();

// After the tests: the unexpected messages that came outside any test, each
// reported on the standard error. True when there were any.
bool reportQtWarningsOutsideTests();

// While it lives, a message that contains `text` is expected: a test that
// provokes a warning on purpose says which.
class ExpectQtWarning {
 public:
    explicit ExpectQtWarning(std::string text);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    // How many messages it took.
    int seen() const { return seen_; }
    // Takes the message when it contains the text.
    bool takes(const std::string& message);

 private:
    const std::string text_;
    std::atomic<int> seen_{0};
};

}  // namespace zk::testing
