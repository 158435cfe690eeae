// The yardstick of the start-up benchmark: the least a Qt Widgets program
// can do, showing one label with the program's title in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("自考英语(一)模拟考试系统"));
    label.show();
    return QApplication::exec();
}
