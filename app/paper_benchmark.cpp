// The second measure of tools/benchmark.sh: how long opening the paper takes.
// Walks the program to the paper selection as a learner would, waits until
// it has settled, then either
//
//   zk-paper-benchmark program   presses "确定" (the button's own click, so
//                                the press takes the learner's road) and
//                                times it to the painted paper screen, or
//   zk-paper-benchmark twin      builds a twin of the paper screen from the
//                                same controls, each one a plain Qt widget
//                                with the same place, text, font and
//                                colours, and times that to its painted frame.
//
// Both start from the same program in the same state, so the ratio shows
// what the front end adds over bare Qt widgets. Prints milliseconds.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "catalog/catalog.h"
#include "desktop/front_end.h"
#include "desktop/views/look.h"
#include "desktop/windows/screen_window.h"

namespace {

constexpr const char* PaperSelection = "Form10";
constexpr const char* PaperScreen = "Form28";
constexpr const char* OpenButton = "Command2";  // "确定"
constexpr const char* TwinName = "PaperTwin";
// Long enough for the paper selection to be painted and its fonts loaded.
constexpr int SettleMs = 600;

// Stops the clock when the first paint of the watched window is complete:
// the outermost event whose delivery painted the window (its expose or
// update request) has returned, the whole frame drawn and handed to the
// display.
class TimingApplication : public QApplication {
 public:
    using QApplication::QApplication;

    void watch(const QString& windowName) {
        watched_ = windowName;
        clock_.start();
    }

    bool notify(QObject* receiver, QEvent* event) override {
        ++depth_;
        if (!watched_.isEmpty() && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (widget && widget->window()->objectName() == watched_) painted_ = true;
        }
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && painted_ && !watched_.isEmpty()) {
            std::printf("%.1f\n", double(clock_.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            watched_.clear();
            QTimer::singleShot(0, this, [] { std::_Exit(0); });
        }
        return result;
    }

 private:
    QString watched_;
    QElapsedTimer clock_;
    int depth_ = 0;
    bool painted_ = false;
};

QRect designRect(int left, int top, int width, int height) {
    using zk::desktop::px;
    return QRect(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

// One control as the plain Qt widget a straightforward program would use.
QWidget* twinWidget(const exam::Control& c, QWidget* parent) {
    const QString text = QString::fromStdString(c.text);
    QWidget* w = nullptr;
    switch (c.kind()) {
        case exam::ControlKind::Label: {
            auto* label = new QLabel(text, parent);
            label->setWordWrap(true);
            label->setAlignment(zk::desktop::horizontalAlignment(c.alignment) | Qt::AlignTop);
            if (c.design->border) label->setFrameShape(QFrame::Box);
            label->setAutoFillBackground(!c.design->transparent);
            w = label;
            break;
        }
        case exam::ControlKind::CommandButton: w = new QPushButton(text, parent); break;
        case exam::ControlKind::OptionButton: {
            auto* radio = new QRadioButton(text, parent);
            radio->setChecked(c.optionValue);
            w = radio;
            break;
        }
        case exam::ControlKind::CheckBox: w = new QCheckBox(text, parent); break;
        case exam::ControlKind::TextBox:
            if (c.design->multiLine) {
                auto* edit = new QTextEdit(parent);
                edit->setPlainText(text);
                w = edit;
            } else {
                w = new QLineEdit(text, parent);
            }
            break;
        case exam::ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            for (const auto& item : c.items) combo->addItem(QString::fromStdString(item));
            w = combo;
            break;
        }
        case exam::ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            for (const auto& item : c.items) list->addItem(QString::fromStdString(item));
            w = list;
            break;
        }
        case exam::ControlKind::Frame: w = new QGroupBox(text, parent); break;
        case exam::ControlKind::Line: {
            const auto& d = *c.design;
            auto* line = new QFrame(parent);
            line->setFrameShape(d.top == d.y2    ? QFrame::HLine
                                : d.left == d.x2 ? QFrame::VLine
                                                 : QFrame::Box);
            line->setGeometry(designRect(std::min(d.left, d.x2), std::min(d.top, d.y2),
                                         std::abs(d.x2 - d.left) + 15,
                                         std::abs(d.y2 - d.top) + 15));
            w = line;
            break;
        }
        case exam::ControlKind::Picture: w = new QLabel(parent); break;
        case exam::ControlKind::Timer: return nullptr;
    }
    if (c.kind() != exam::ControlKind::Line) {
        w->setGeometry(designRect(c.left, c.top, c.width, c.height));
    }
    w->setFont(zk::desktop::toQFont(c.font));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, zk::desktop::toQColor(c.backColor));
    palette.setColor(QPalette::WindowText, zk::desktop::toQColor(c.foreColor));
    w->setPalette(palette);
    w->setEnabled(c.enabled);
    w->setVisible(c.visible);
    return w;
}

// The paper screen's controls, as they stand, as plain widgets in a plain
// window of the screen's size and colour.
QWidget* buildTwin(const exam::Screen& paper) {
    const auto& d = paper.design();
    auto* window = new QWidget;
    window->setObjectName(QString::fromLatin1(TwinName));
    window->setWindowTitle(QString::fromStdString(paper.currentCaption()));
    window->resize(zk::desktop::px(d.clientWidth), zk::desktop::px(d.clientHeight));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, zk::desktop::toQColor(d.backColor));
    window->setPalette(palette);
    std::map<std::string, QWidget*> frames;
    // Frames first, so that every control finds its container.
    for (int pass = 0; pass < 2; ++pass) {
        for (const exam::Control& c : paper.controls()) {
            if ((c.kind() == exam::ControlKind::Frame) != (pass == 0)) continue;
            const auto frame = frames.find(c.design->container);
            QWidget* w = twinWidget(c, frame == frames.end() ? window : frame->second);
            if (w && c.kind() == exam::ControlKind::Frame) frames[c.key()] = w;
        }
    }
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const bool twin = argc > 1 && std::strcmp(argv[1], "twin") == 0;
    TimingApplication app(argc, argv);
    zk::desktop::FrontEnd frontEnd;
    exam::Program program(frontEnd);
    catalog::registerAllScreens(program);
    frontEnd.attach(program);
    program.start(catalog::StartScreen);
    program.click("Form1", "Command4", -1);
    program.click("Form21", "Option1", 1);
    program.click("Form21", "Command4", -1);
    zk::desktop::ScreenWindow* selection = frontEnd.window(PaperSelection);
    QWidget* open = selection ? selection->controlWidget(OpenButton) : nullptr;
    auto* button = qobject_cast<QPushButton*>(open);
    if (!button) {
        std::fputs("zk-paper-benchmark: the paper selection did not open\n", stderr);
        return 1;
    }
    QTimer::singleShot(SettleMs, &app, [&] {
        if (twin) {
            // The paper screen loads (its window is not built: it stays
            // hidden) so the twin copies its controls as they stand.
            exam::Screen& paper = program.screen(PaperScreen);
            paper.setCaption(paper.design().caption);
            app.watch(QString::fromLatin1(TwinName));
            QWidget* window = buildTwin(paper);
            window->showMaximized();
        } else {
            app.watch(QString::fromLatin1(PaperScreen));
            button->click();
        }
    });
    return QApplication::exec();
}
