#pragma once
// How the text-fit tests tell that a control shows its text whole, each
// check answering why not (empty where it does).
#include <QImage>
#include <QWidget>
#include <string>

#include "desktop/views/caption_label.h"

class QAbstractItemView;
class QComboBox;
class QTextEdit;

namespace zk::testing {

// The rows and columns a caption inks, drawn as laid out but unclipped.
struct Ink {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // in pixels of the area, right/bottom past
};
Ink inkOf(const zk::desktop::CaptionLayout& caption);

// Paints the widget, which lays its caption out, and lets it finish what it
// leaves until after the paint (a label shows its scroll bar then).
void paintNow(QWidget* w);

// Every line within the control (or within the reach of its scroll bar), at
// no less than the least size, lines of a wrapped caption at least the
// face's own line spacing apart; a caption that scrolls shows whole lines
// at rest.
std::string captionFault(QWidget* w, const zk::desktop::CaptionHolder& holder);
// A scrolling label, at its first line and at its last, ends on a whole
// line: no line shows in part at its edge.
std::string wholeLinesFault(zk::desktop::CaptionLabel* label);
// A box of several lines shows all of its text or can be scrolled to it.
std::string boxFault(QTextEdit* box);
// A box's text stands whole beside its arrow.
std::string comboFault(QComboBox* combo);
// Every item of a list, or of the list a combo box opens, stands whole
// within its item, on as many lines as it needs, at no less than the least
// size: none is cut short.
std::string listFault(QAbstractItemView* list);
std::string comboListFault(QComboBox* combo);

}  // namespace zk::testing
