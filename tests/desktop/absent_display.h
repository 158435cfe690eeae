#pragma once
// An X display that no server answers on, for the checks of what the program
// says where its display cannot be reached.
#include <filesystem>
#include <fstream>
#include <string>

namespace zk::testing {

// Whether an X server holds display `number` here: its lock, its socket, or
// its abstract socket (which a server whose /tmp is not this one still has).
inline bool serverHolds(int number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
        std::filesystem::exists(socket)) {
        return true;
    }
    std::ifstream sockets("/proc/net/unix");
    std::string line;
    while (std::getline(sockets, line)) {
        if (line.size() > socket.size() && line.ends_with(" @" + socket)) return true;
    }
    return false;
}

// An X display no server answers on: far above the numbers the project's
// tools start Xvfb on (100 to 999), and the next one where a server holds it.
inline std::string absentX11Display() {
    int number = 4199;
    while (serverHolds(number)) ++number;
    return ":" + std::to_string(number);
}

}  // namespace zk::testing
