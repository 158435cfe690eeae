#pragma once
// Calls to be made whenever something happens, each for as long as the
// object it was handed in with lives.
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace zk::desktop::x11 {

class Listeners {
 public:
    void add(QObject* context, std::function<void()> call) {
        std::erase_if(calls_, [](const Call& c) { return !c.context; });
        calls_.push_back({context, std::move(call)});
    }

    // In the order they were added. A call may add listeners, or end
    // another's object, as it is made.
    void tell() const {
        const std::vector<Call> calls = calls_;
        for (const Call& c : calls) {
            if (c.context) c.call();
        }
    }

 private:
    struct Call {
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
};

}  // namespace zk::desktop::x11
