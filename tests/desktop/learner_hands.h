#pragma once
// What the random learner does with a widget, done as a learner does it:
// through the widget's own mouse, keys, input method and clipboard, so that
// each action reaches the program by the front end's own path.
#include <QString>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QWidget;

namespace zk::testing {

// A click at the widget's centre with `button`; it lands on whatever widget
// stands there.
void clickAtCentre(QWidget& widget, Qt::MouseButton button = Qt::LeftButton);

// Opens the list, moves to the item and takes it with Enter. False where
// the list did not open (no items).
bool pickFromCombo(QComboBox& combo, int item);

// A click on the item, scrolled into view first.
void clickListItem(QListWidget& list, int item);

enum class Typing {
    Keys,         // key by key: Latin-1 text only
    InputMethod,  // committed by an input method, as Chinese is typed
    Paste,        // from the clipboard, over the box's whole text
};
// The box: a text box, or a combo box's line. With `over`, the whole text
// is selected first and replaced. Text the way cannot carry (beyond
// Latin-1 for keys) goes in by the clipboard.
void typeInto(QWidget& box, const QString& text, Typing way, bool over);
bool typeableByKeys(const QString& text);

}  // namespace zk::testing
