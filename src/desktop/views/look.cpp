#include "desktop/views/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "desktop/views/program_style.h"

namespace zk::desktop {

int px(int twips) { return static_cast<int>(std::lround(twips / double(TwipsPerPixel))); }

int twipsFromPx(double pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixel)); }

Qt::Alignment horizontalAlignment(exam::Align align) {
    switch (align) {
        case exam::Align::Right: return Qt::AlignRight;
        case exam::Align::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

namespace {

// The palette role that stands in for each numbered system colour.
QColor systemColor(int number, const QPalette& p) {
    switch (number) {
        case 0: return p.color(QPalette::Button);                           // scroll bars
        case 1: return p.color(QPalette::Dark);                             // desktop
        case 2: return p.color(QPalette::Highlight);                        // active title bar
        case 3: return p.color(QPalette::Mid);                              // inactive title bar
        case 4: return p.color(QPalette::Window);                           // menu bar
        case 5: return p.color(QPalette::Base);                             // window background
        case 6: return p.color(QPalette::Shadow);                           // window frame
        case 7: return p.color(QPalette::WindowText);                       // menu text
        case 8: return p.color(QPalette::Text);                             // window text
        case 9: return p.color(QPalette::HighlightedText);                  // title bar text
        case 10: return p.color(QPalette::Window);                          // active border
        case 11: return p.color(QPalette::Window);                          // inactive border
        case 12: return p.color(QPalette::Mid);                             // application workspace
        case 13: return p.color(QPalette::Highlight);                       // highlight
        case 14: return p.color(QPalette::HighlightedText);                 // highlighted text
        case 15: return p.color(QPalette::Button);                          // button face
        case 16: return p.color(QPalette::Dark);                            // button shadow
        case 17: return p.color(QPalette::Disabled, QPalette::Text);        // grey text
        case 18: return p.color(QPalette::ButtonText);                      // button text
        case 19: return p.color(QPalette::Disabled, QPalette::WindowText);  // inactive title text
        case 20: return p.color(QPalette::Light);                           // 3D highlight
        case 21: return p.color(QPalette::Shadow);                          // 3D dark shadow
        case 22: return p.color(QPalette::Midlight);                        // 3D light
        case 23: return p.color(QPalette::ToolTipText);                     // tooltip text
        case 24: return p.color(QPalette::ToolTipBase);                     // tooltip background
        default: return p.color(QPalette::WindowText);
    }
}

}  // namespace

QColor toQColor(exam::Color color, const QPalette& palette) {
    const auto value = static_cast<std::uint64_t>(color);
    if (value & 0x80000000u) return systemColor(static_cast<int>(value & 0xFFu), palette);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor toQColor(exam::Color color) { return toQColor(color, QApplication::palette()); }

void installFontSubstitutions() {
    // Song: a Ming/Song serif face; Kai: the brush-script Kai face (also the
    // closest thing installed to the clerical 隶书); Hei: a sans face.
    const QStringList song{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("Droid Sans Fallback")};
    const QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                          QStringLiteral("Droid Sans Fallback")};
    const QStringList hei{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback"),
                          QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QString::fromUtf8(exam::faces::Song), song);
    QFont::insertSubstitutions(QStringLiteral("新宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("仿宋"), song);
    QFont::insertSubstitutions(QStringLiteral("仿宋_GB2312"), song);
    QFont::insertSubstitutions(QString::fromUtf8(exam::faces::Kai), kai);
    QFont::insertSubstitutions(QStringLiteral("楷体"), kai);
    QFont::insertSubstitutions(QStringLiteral("隶书"), kai);
    QFont::insertSubstitutions(QString::fromUtf8(exam::faces::Hei), hei);
    QFont::insertSubstitutions(QStringLiteral("幼圆"), hei);
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), hei);
}

namespace {

// The installed faces that stand for a design's face name, best first.
// Naming them directly spares Qt a fruitless search: for a family that is
// not installed it asks fontconfig for a whole fallback list before it
// turns to the substitutes.
QStringList installedFamiliesFor(const QString& face) {
    const QStringList substitutes = QFont::substitutes(face);
    return substitutes.isEmpty() ? QStringList{face} : substitutes;
}

QFont makeFont(const exam::FontSpec& spec) {
    QFont font;
    font.setFamilies(installedFamiliesFor(QString::fromStdString(spec.face)));
    font.setPointSizeF(spec.size > 0 ? spec.size : 9.0);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    // Chinese and English need no shaping; skipping it spares loading each
    // CJK face's large layout tables (about a megabyte a face).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

QFont toQFont(const exam::FontSpec& spec) {
    // One font for each face, size and style, shared by every control that
    // uses it, so Qt resolves each once. Only on the thread that owns the
    // application: Qt keeps a font's resolved face for the thread that
    // resolved it. Never destroyed: a font must not outlive the application.
    if (!qApp || QThread::currentThread() != qApp->thread()) return makeFont(spec);
    using Key = std::tuple<std::string, double, bool, bool>;
    static auto* made = new std::map<Key, QFont>;
    const Key key{spec.face, spec.size, spec.bold, spec.underline};
    auto it = made->find(key);
    if (it == made->end()) it = made->emplace(key, makeFont(spec)).first;
    return it->second;
}

QFont withInstalledFace(const QFont& font) {
    const QStringList families = font.families();
    if (families.size() < 2) return font;
    const auto chooseFace = [&families] {
        for (const QString& family : families) {
            if (QFontDatabase::hasFamily(family)) return family;
        }
        return QString();
    };
    QString chosen;
    if (qApp && QThread::currentThread() == qApp->thread()) {
        // Chosen once for each list of faces; never destroyed, as above.
        static auto* chosenFaces = new std::map<QString, QString>;
        const QString key = families.join(QLatin1Char('\n'));
        auto it = chosenFaces->find(key);
        if (it == chosenFaces->end()) it = chosenFaces->emplace(key, chooseFace()).first;
        chosen = it->second;
    } else {
        chosen = chooseFace();
    }
    if (chosen.isEmpty()) return font;
    QFont narrowed = font;
    narrowed.setFamilies({chosen});
    return narrowed;
}

bool installQtChinese() {
    static QPointer<QTranslator> installed;
    if (installed) return true;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void applyProgramLook() {
    installQtChinese();
    // Built on Fusion, the same on every desktop.
    QApplication::setStyle(newProgramStyle());
    QPalette palette = QApplication::style()->standardPalette();
    // Classic light window colours, so "button face" and "window
    // background" look as the designs expect on a dark desktop theme too.
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
    palette.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
    palette.setColor(QPalette::Dark, QColor(0x69, 0x69, 0x69));
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    }
    QApplication::setPalette(palette);
    installFontSubstitutions();
    QFont dialogs;
    dialogs.setFamilies(installedFamiliesFor(QString::fromUtf8(exam::faces::Hei)));
    dialogs.setPointSizeF(10);
    dialogs.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(dialogs);
}

}  // namespace zk::desktop
