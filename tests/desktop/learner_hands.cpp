/*
 * Helpers that drive Qt widgets the way a learner's hands would: clicks at a widget's centre,
 * picking a combo item through its open list, clicking a list row, and typing into a line edit, a
 * combo's edit field or a text edit. Typing goes by key clicks, an input-method commit or a
 * clipboard paste.
 */
#include "learner_hands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

namespace zk::testing {

void clickAtCentre(QWidget& widget, Qt::MouseButton button) {
    QTest::mouseClick(&widget, button, {}, widget.rect().center());
}

bool pickFromCombo(QComboBox& combo, int item) {
    // An item out of range returns false before the list opens.
    if (item < 0 || item >= combo.count()) return false;
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    if (!view || !view->isVisible()) return false;
    view->setCurrentIndex(combo.model()->index(item, combo.modelColumn(), combo.rootModelIndex()));
    // Enter in the open list takes the item and closes the list.
    QTest::keyClick(view, Qt::Key_Return);
    // Closes the list if Enter left it open.
    if (view->isVisible()) combo.hidePopup();
    return true;
}

void clickListItem(QListWidget& list, int item) {
    QListWidgetItem* row = list.item(item);
    // Scrolling first makes the row's rectangle a visible place to click.
    if (!row) return;
    list.scrollToItem(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(row).center());
}

bool typeableByKeys(const QString& text) {
    for (const QChar c : text) {
        // Only printable ASCII passes: "abc" does, "学" or a newline does not.
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
    }
    return true;
}

void typeInto(QWidget& box, const QString& text, Typing way, bool over) {
    auto* combo = qobject_cast<QComboBox*>(&box);
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&box);
    auto* edit = qobject_cast<QTextEdit*>(&box);
    // A combo without a line edit, or any other widget, gets nothing typed.
    QWidget* target = line ? static_cast<QWidget*>(line) : edit;
    if (!target) return;
    target->setFocus(Qt::MouseFocusReason);
    // Paste always selects all, so it replaces the whole text even when over is false.
    if (over || way == Typing::Paste) {
        if (line) line->selectAll();
        if (edit) edit->selectAll();
    }
    if (way == Typing::Keys && !typeableByKeys(text)) way = Typing::Paste;
    switch (way) {
        case Typing::Keys: QTest::keyClicks(target, text); break;
        case Typing::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(target, &commit);
            break;
        }
        case Typing::Paste:
            // This replaces whatever the application clipboard held.
            QGuiApplication::clipboard()->setText(text);
            if (line) line->paste();
            if (edit) edit->paste();
            break;
    }
}

}  // namespace zk::testing
