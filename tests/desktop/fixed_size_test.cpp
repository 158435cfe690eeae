// A window of fixed size that a compositor maximises (fixed_size.h), the
// compositor played by the test: what the platform reports of the window,
// its state and its size, is let through at once, held back as from a
// compositor slow to answer, or given without its size.
#include "desktop/windows/fixed_size.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QResizeEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Longer than any wait the window might make before it counts on an answer.
constexpr int SlowAnswerMs = 1500;

// Stands between the platform and one window: the platform's reports of its
// state and size reach it only as the compositor answers.
class Compositor : public QObject {
 public:
    explicit Compositor(QWindow& window) : window_(window) { window.installEventFilter(this); }

    // Holds back what the platform reports from now on: not answered yet.
    void hold() { holding_ = true; }

    // Whether it holds back a report of the window's state: the window has
    // asked for one.
    bool asked() const {
        return std::any_of(held_.begin(), held_.end(), [](const auto& event) {
            return event->type() == QEvent::WindowStateChange;
        });
    }

    // Gives what it held back, in order; without its size, as a compositor
    // whose answer leaves the size to the window.
    void answer(bool withSize = true) {
        holding_ = false;
        const std::vector<std::unique_ptr<QEvent>> held = std::move(held_);
        held_.clear();
        for (const auto& event : held) {
            if (event->type() == QEvent::Resize && !withSize) continue;
            QCoreApplication::sendEvent(&window_, event.get());
        }
    }

 private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!holding_) return false;
        if (event->type() == QEvent::WindowStateChange) {
            held_.push_back(std::make_unique<QWindowStateChangeEvent>(
                static_cast<QWindowStateChangeEvent*>(event)->oldState()));
            return true;
        }
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            held_.push_back(std::make_unique<QResizeEvent>(resize->size(), resize->oldSize()));
            return true;
        }
        return false;
    }

    QWindow& window_;
    bool holding_ = false;
    std::vector<std::unique_ptr<QEvent>> held_;
};

bool isFixedAt(const QWidget& w, QSize size) {
    return w.minimumSize() == size && w.maximumSize() == size;
}

// The window's state, size and limits, for a failure's message.
std::string described(const QWidget& w) {
    return "state " + std::to_string(w.windowState().toInt()) + ", " + std::to_string(w.width()) +
           "x" + std::to_string(w.height()) + ", from " + std::to_string(w.minimumWidth()) + "x" +
           std::to_string(w.minimumHeight()) + " to " + std::to_string(w.maximumWidth()) + "x" +
           std::to_string(w.maximumHeight());
}

}  // namespace

// Maximised as Qt's own title bar on Wayland does it, the window lets go of
// its limits, takes the compositor's size, asks to go back and takes its
// limits back only once the compositor has let it go and it stands at its
// own size again, however late the answers come: a window that takes its
// own size while the compositor still holds it maximised breaks the
// protocol, and the compositor ends the program.
TEST(FixedSize, LimitsReturnOnlyOnceTheCompositorHasLetTheWindowGoBackToItsSize) {
    struct Case {
        const char* what;
        bool slowToMaximise = false;
        // Its answer to the window's asking to go back.
        bool slowToLetGo = false;
        // Maximised with no size (Qt's Wayland plug-in then leaves the
        // window at its own): no resize tells the window it is back.
        bool maximisesWithoutSize = false;
    };
    const Case cases[] = {
        {.what = "answers at once"},
        {.what = "slow to let it go", .slowToLetGo = true},
        {.what = "slow to maximise", .slowToMaximise = true},
        {.what = "maximises without a size", .maximisesWithoutSize = true},
        {.what = "maximises without a size, slow to let it go",
         .slowToLetGo = true,
         .maximisesWithoutSize = true},
    };
    const QSize own(300, 200);
    for (const Case& c : cases) {
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
            const std::string what =
                std::string(c.what) +
                (state == Qt::WindowMaximized ? ", maximised" : ", full screen");
            QWidget w;
            w.setFixedSize(own);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << what;
            zk::desktop::keepFixedSize(w);
            Compositor compositor(*w.windowHandle());

            compositor.hold();
            w.windowHandle()->setWindowStates(state);
            EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
                << what << ": let go at once";
            ASSERT_TRUE(QTest::qWaitFor([&] { return compositor.asked(); })) << what;
            if (c.slowToMaximise) QTest::qWait(SlowAnswerMs);
            EXPECT_FALSE(isFixedAt(w, own)) << what << ", not answered yet: " << described(w);

            compositor.answer(!c.maximisesWithoutSize);
            const QSize given = w.size();
            EXPECT_EQ(given == own, c.maximisesWithoutSize) << what;
            if (c.slowToLetGo) {
                compositor.hold();
                // It asks to go back, and the compositor keeps it as it is;
                // meanwhile the widget's own state reads normal.
                ASSERT_TRUE(QTest::qWaitFor([&] { return compositor.asked(); })) << what;
                EXPECT_EQ(w.windowState(), Qt::WindowNoState) << what;
                QTest::qWait(SlowAnswerMs);
                EXPECT_TRUE(w.size() == given && !isFixedAt(w, own))
                    << what << ", still held: " << described(w);
                compositor.answer();
            }
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return w.windowState() == Qt::WindowNoState && w.size() == own && isFixedAt(w, own);
            })) << what
                << ": " << described(w);
        }
    }
}
