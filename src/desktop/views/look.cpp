#include "desktop/views/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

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

namespace {

constexpr const char* IndicatorScaleProperty = "zkIndicatorScale";

// Fusion names each pixmap it caches (a button's face, a combo box's arrow)
// after, among others, the cacheKey of the palette it paints with, and Qt
// gives every widget whose colours are set, and every child of one, a
// palette with a key of its own, even where the colours are the same. Each
// control of each window opened then made new names, which Qt 6.4's pixmap
// cache keeps for good, pixmap or none: the program grew for as long as it
// ran. Painting with one palette for each set of colours gives a control
// the same names on every window that shows it again, whatever Qt does
// with its widgets' palettes, and its faces are found in the cache, where
// switching the cache off would stop the names too but draw every face
// anew.
class SharedPalettes {
 public:
    QPalette shared(const QPalette& palette) {
        // A control asks for each part it draws, the parts with the palette
        // handed out for the whole.
        if (palette.isCopyOf(lastShared_) || palette.isCopyOf(lastAsked_)) return lastShared_;
        lastAsked_ = palette;
        lastShared_ = lookUp(palette);
        return lastShared_;
    }

 private:
    static constexpr std::size_t kMostPalettes = 256;

    QPalette lookUp(const QPalette& palette) {
        const std::size_t hash = colourHash(palette);
        if (const auto alike = byColours_.find(hash); alike != byColours_.end()) {
            for (const QPalette& known : alike->second) {
                if (known.isCopyOf(palette) ||
                    (known.resolveMask() == palette.resolveMask() && known == palette)) {
                    return known;
                }
            }
        }
        // The designs paint in a few dozen sets of colours; should code ever
        // paint in ever new ones, the list starts afresh rather than grow.
        if (count_ == kMostPalettes) {
            byColours_.clear();
            count_ = 0;
        }
        byColours_[hash].push_back(palette);
        ++count_;
        return palette;
    }

    // Of the active colours the designs set (a control's background and
    // text), which tell their sets apart; the comparison above takes in the
    // rest.
    static std::size_t colourHash(const QPalette& palette) {
        std::size_t hash = palette.resolveMask();
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                          QPalette::Button, QPalette::ButtonText}) {
            hash = hash * 31 + palette.color(QPalette::Active, role).rgba();
        }
        return hash;
    }

    QPalette lastAsked_;
    QPalette lastShared_;
    std::unordered_map<std::size_t, std::vector<QPalette>> byColours_;
    std::size_t count_ = 0;
};

// Calls `draw` with a copy of `option` that paints with `palette`, where
// the option is one of the `Options` (Qt's own kinds, matched by type and
// version so that no member of a later version is cut off); false for
// any other.
template <class... Options>
struct OptionKinds {
    template <class Draw>
    static bool drawWith(const QStyleOption& option, const QPalette& palette, Draw&& draw) {
        return (drawAs<Options>(option, palette, draw) || ...);
    }

 private:
    template <class Option, class Draw>
    static bool drawAs(const QStyleOption& option, const QPalette& palette, Draw& draw) {
        if (option.type != Option::Type || option.version != Option::Version) return false;
        Option copy(static_cast<const Option&>(option));
        copy.palette = palette;
        copy.palette.setCurrentColorGroup(option.palette.currentColorGroup());
        draw(static_cast<const QStyleOption*>(&copy));
        return true;
    }
};

using QtOptionKinds =
    OptionKinds<QStyleOption, QStyleOptionFocusRect, QStyleOptionFrame, QStyleOptionTabWidgetFrame,
                QStyleOptionTabBarBase, QStyleOptionHeader, QStyleOptionHeaderV2,
                QStyleOptionButton, QStyleOptionTab, QStyleOptionToolBar, QStyleOptionProgressBar,
                QStyleOptionMenuItem, QStyleOptionDockWidget, QStyleOptionViewItem,
                QStyleOptionToolBox, QStyleOptionRubberBand, QStyleOptionComplex,
                QStyleOptionSlider, QStyleOptionSpinBox, QStyleOptionToolButton,
                QStyleOptionComboBox, QStyleOptionTitleBar, QStyleOptionGroupBox,
                QStyleOptionSizeGrip, QStyleOptionGraphicsItem>;

// The program's style: Fusion, painting every control with the one palette
// of its colours (above), and sizing the indicators of option buttons and
// check boxes by the scale their window draws them at, where Qt's styles
// size them for the screen alone.
class ProgramStyle : public QProxyStyle {
 public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto draw = [&](const QStyleOption* shared) {
            QProxyStyle::drawPrimitive(element, shared, painter, widget);
        };
        if (!withSharedPalette(option, draw)) draw(option);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto draw = [&](const QStyleOption* shared) {
            QProxyStyle::drawControl(element, shared, painter, widget);
        };
        if (!withSharedPalette(option, draw)) draw(option);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto draw = [&](const QStyleOption* shared) {
            QProxyStyle::drawComplexControl(
                control, static_cast<const QStyleOptionComplex*>(shared), painter, widget);
        };
        if (!withSharedPalette(option, draw)) draw(option);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing: {
                const double scale =
                    widget ? widget->property(IndicatorScaleProperty).toDouble() : 0.0;
                return scale > 0.0 ? std::max(1, static_cast<int>(std::lround(size * scale)))
                                   : size;
            }
            default: return size;
        }
    }

 private:
    // False where the option already paints with its shared palette (as
    // Fusion's own calls from within a drawing do) or is of a kind unknown
    // here: the caller draws with it as it is.
    template <class Draw>
    bool withSharedPalette(const QStyleOption* option, Draw&& draw) const {
        if (!option) return false;
        // One list for the whole process: each front end sets the style and
        // the program's palette anew, in the same colours.
        static auto* palettes = new SharedPalettes;  // never destroyed, as above
        const QPalette shared = palettes->shared(option->palette);
        if (shared.isCopyOf(option->palette)) return false;
        return QtOptionKinds::drawWith(*option, shared, draw);
    }
};

}  // namespace

void setIndicatorScale(QWidget& button, double scale) {
    if (button.property(IndicatorScaleProperty).toDouble() == scale) return;
    button.setProperty(IndicatorScaleProperty, scale);
    button.updateGeometry();
    button.update();
}

void applyProgramLook() {
    installQtChinese();
    // Built on Fusion, the same on every desktop.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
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
