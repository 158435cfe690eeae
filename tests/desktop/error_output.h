#pragma once
// What the program writes to its standard error while a step runs: the
// front end reports there an exception that a handler or a timer let
// escape, and goes on as if nothing had happened.
#include <functional>
#include <string>

namespace zk::testing {

class ErrorOutput {
 public:
    ErrorOutput();
    ~ErrorOutput();
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    // Runs `step` and returns what it wrote to standard error, which also
    // goes on to the real standard error afterwards.
    std::string during(const std::function<void()>& step);

 private:
    int realError_ = -1;
    int caught_ = -1;
};

}  // namespace zk::testing
