#include "error_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Set under the sanitizers only: where their reports go. A report made in
// the middle of a step goes to the real standard error at once, not to the
// file that a crash would leave unread.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace zk::testing {

ErrorOutput::ErrorOutput() {
    std::fflush(stderr);
    realError_ = dup(STDERR_FILENO);
    std::FILE* file = std::tmpfile();
    caught_ = file ? dup(fileno(file)) : -1;
    if (file) std::fclose(file);
    if (__sanitizer_set_report_fd && realError_ >= 0) {
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(realError_)));
    }
}

ErrorOutput::~ErrorOutput() {
    if (__sanitizer_set_report_fd) {
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(2)));
    }
    if (caught_ >= 0) close(caught_);
    if (realError_ >= 0) close(realError_);
}

std::string ErrorOutput::during(const std::function<void()>& step) {
    if (caught_ < 0 || realError_ < 0) {
        step();
        return {};
    }
    std::fflush(stderr);
    if (ftruncate(caught_, 0) != 0 || lseek(caught_, 0, SEEK_SET) != 0) {
        step();
        return {};
    }
    dup2(caught_, STDERR_FILENO);
    struct Restore {
        int real;
        ~Restore() {
            std::fflush(stderr);
            dup2(real, STDERR_FILENO);
        }
    };
    {
        const Restore restore{realError_};
        step();
    }
    std::string text;
    char buffer[4096];
    lseek(caught_, 0, SEEK_SET);
    for (ssize_t n; (n = read(caught_, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return text;
}

}  // namespace zk::testing
