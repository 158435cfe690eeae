#include "desktop/views/program_style.h"

#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "desktop/views/look.h"

namespace zk::desktop {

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
        if (palette.isCopyOf(lastShared_)) return lastShared_;
        // A palette is known again by its key, which changes with its
        // colours, without comparing them: every part of every control
        // drawn asks.
        const Key key{palette.cacheKey(), palette.resolveMask()};
        if (const auto known = byKey_.find(key); known != byKey_.end()) {
            lastShared_ = known->second;
            return lastShared_;
        }
        // Only the keys are kept, not the palettes asked with: as widgets
        // come and go their keys pile up, and they are dropped in a while.
        if (byKey_.size() == kMostKeys) byKey_.clear();
        lastShared_ = lookUp(palette);
        byKey_.emplace(key, lastShared_);
        return lastShared_;
    }

 private:
    static constexpr std::size_t kMostPalettes = 256;
    static constexpr std::size_t kMostKeys = 4096;
    struct Key {
        qint64 cacheKey;
        quint64 resolveMask;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<qint64>()(k.cacheKey) * 31 + std::hash<quint64>()(k.resolveMask);
        }
    };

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
            byKey_.clear();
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

    QPalette lastShared_;
    std::unordered_map<Key, QPalette, KeyHash> byKey_;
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

QStyle* newProgramStyle() {
    // Built on Fusion, the same on every desktop.
    return new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void setIndicatorScale(QWidget& button, double scale) {
    if (button.property(IndicatorScaleProperty).toDouble() == scale) return;
    button.setProperty(IndicatorScaleProperty, scale);
    button.updateGeometry();
    button.update();
}

}  // namespace zk::desktop
