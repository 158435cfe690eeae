// Stands in for a Wayland compositor while it runs a program, for the
// display checks: it listens on the socket NAME in a runtime folder of its
// own, which the program is given as XDG_RUNTIME_DIR, and closes every
// connection as soon as its client has closed it or said something. The
// display probe, which only connects, finds a compositor there; Qt, which
// talks to it, finds the connection broken and ends, where a socket that
// never answered would keep it waiting. A client that spoke (Qt, its Wayland
// plug-in loaded) is told on standard error: "zk-fake-compositor: spoken to".
//   zk-fake-compositor NAME PROGRAM [ARGUMENT...]
// Ends with the program's exit status (128 and its signal where one ended
// it); 125 where it could not set up or start it.
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int SetUpFailed = 125;
// How long a client that connected is given to speak.
constexpr int SpeakingTimeoutMs = 5000;

int listeningOn(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return SetUpFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: zk-fake-compositor NAME PROGRAM [ARGUMENT...]\n", stderr);
        return SetUpFailed;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string folder =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/zk-compositor-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("zk-fake-compositor: mkdtemp");
        return SetUpFailed;
    }
    const std::string socketPath = folder + "/" + argv[1];
    const int listener = listeningOn(socketPath);
    if (listener < 0) {
        std::perror("zk-fake-compositor: listen");
        rmdir(folder.c_str());
        return SetUpFailed;
    }
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // Every connection is taken and closed, until the listener is shut down.
    std::thread closer([listener] {
        bool spokenTo = false;
        for (;;) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                // Qt's Wayland plug-in speaks first, at once; the probe says
                // nothing and closes.
                pollfd said{connection, POLLIN, 0};
                char byte = 0;
                if (!spokenTo && poll(&said, 1, SpeakingTimeoutMs) > 0 &&
                    read(connection, &byte, 1) == 1) {
                    spokenTo = true;
                    std::fputs("zk-fake-compositor: spoken to\n", stderr);
                }
                close(connection);
            } else if (errno != EINTR && errno != ECONNABORTED) {
                return;
            }
        }
    });
    int exitStatus = SetUpFailed;
    const pid_t child = fork();
    if (child == 0) {
        // Ended with this stand-in, should the check's timeout end it first.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execvp(argv[2], argv + 2);
        std::perror("zk-fake-compositor: exec");
        _exit(SetUpFailed);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        exitStatus = exitStatusOf(status);
    } else {
        std::perror("zk-fake-compositor: fork");
    }
    shutdown(listener, SHUT_RDWR);
    closer.join();
    close(listener);
    unlink(socketPath.c_str());
    rmdir(folder.c_str());
    return exitStatus;
}
