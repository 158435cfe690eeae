// Text boxes, combo boxes and list boxes.
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "desktop/views/caption_layout.h"
#include "desktop/views/fitting_items.h"
#include "desktop/views/look.h"
#include "desktop/views/views.h"
#include "exam/shared/control.h"
#include "exam/shared/screen.h"

namespace zk::desktop {

namespace {

// What a multi-line box shows, back in the screen layer's CR LF.
std::string withCrLf(const QString& shown) {
    QString text = shown;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

// A multi-line box that takes no more than a text box holds: a paste that
// would pass the limit is cut before Qt lays it out, which for a long text
// without blanks would freeze the window.
class LimitedTextEdit : public QTextEdit {
 public:
    using QTextEdit::QTextEdit;

 protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) return;
        const qsizetype limit = static_cast<qsizetype>(exam::TextBoxLimit);
        const qsizetype kept = document()->characterCount() - 1 -
                               (textCursor().selectionEnd() - textCursor().selectionStart());
        const qsizetype room = std::max<qsizetype>(0, limit - kept);
        insertPlainText(source->text().left(room));
    }
};

std::vector<std::string> itemsOf(const QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
}

std::vector<std::string> itemsOf(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

QStringList toQStrings(const std::vector<std::string>& items) {
    QStringList list;
    for (const auto& item : items) list << QString::fromStdString(item);
    return list;
}

}  // namespace

// ---------------------------------------------------------------- text boxes

TextBoxView::TextBoxView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    QWidget* widget = nullptr;
    if (control.design->multiLine) {
        edit_ = new LimitedTextEdit(container);
        edit_->setAcceptRichText(false);
        // Tab moves on to the next box, as the answer sheets' hints promise.
        edit_->setTabChangesFocus(true);
        edit_->setLineWrapMode(QTextEdit::WidgetWidth);
        // A scroll bar squeezed into a one-line answer box only looks like a
        // spinner; such boxes show theirs when the text outgrows them.
        constexpr int TwoLines = 600;  // twips
        const bool roomy = control.design->height >= TwoLines;
        edit_->setVerticalScrollBarPolicy(!control.design->verticalScroll ? Qt::ScrollBarAlwaysOff
                                          : roomy                         ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAsNeeded);
        edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->document()->setDocumentMargin(2);
        connect(edit_, &QTextEdit::textChanged, this, [this] { learnerEdited(); });
        widget = edit_;
    } else {
        line_ = new QLineEdit(container);
        line_->setMaxLength(static_cast<int>(exam::TextBoxLimit));
        line_->setTextMargins(1, 0, 1, 0);
        connect(line_, &QLineEdit::textEdited, this, [this] { learnerEdited(); });
        widget = line_;
    }
    if (screen().hasHandler(control.name(), exam::EventKind::MouseDown)) {
        // The box's right button belongs to its handler: Qt's own edit menu
        // must not open beside the handler's menu.
        widget->setContextMenuPolicy(Qt::PreventContextMenu);
        if (edit_) edit_->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    adopt(widget);
}

QString TextBoxView::shownText() const {
    if (line_) return line_->text();
    QString text = edit_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Text written by code over what the learner typed (a model answer over
// their own) is one step of the box's own undo history, so Ctrl+Z or the
// edit menu's "撤销" brings back what stood there before. setText and
// setPlainText would empty that history.
void TextBoxView::replaceUndoably(const QString& text) {
    if (line_) {
        // Each closes its step, so that what the learner types next is a
        // step of its own: clearing does so itself, a written text when
        // the cursor moves. The box then shows the end of its text, as
        // after setText.
        if (text.isEmpty()) {
            line_->clear();
            return;
        }
        line_->selectAll();
        line_->insert(text);
        line_->home(false);
        line_->end(false);
        return;
    }
    QTextCursor whole(edit_->document());
    whole.beginEditBlock();
    whole.select(QTextCursor::Document);
    whole.insertText(text);
    whole.endEditBlock();
    showFromStart();
}

void TextBoxView::replaceForGood(const QString& text) {
    if (line_) {
        line_->setText(text);
    } else {
        edit_->setPlainText(text);
    }
}

// A multi-line box shows text written by code from its first line, as
// after setPlainText.
void TextBoxView::showFromStart() { edit_->setTextCursor(QTextCursor(edit_->document())); }

// Entered by Tab or Shift+Tab, a box has its whole text selected, as a
// dialog's text boxes do: typing replaces the word in a blank instead of
// splitting it. A click leaves the cursor where it lands.
void TextBoxView::selectAllOnKeyboardEntry(const QFocusEvent& event) {
    if (event.reason() != Qt::TabFocusReason && event.reason() != Qt::BacktabFocusReason) return;
    if (line_ && !line_->isReadOnly()) line_->selectAll();
    if (edit_ && !edit_->isReadOnly()) edit_->selectAll();
}

// A multi-line box lets go of its selection when the learner moves on, as a
// single-line box does, so that only the box being typed in shows one. Its
// edit menu and a switch to another program keep it; the text stays where
// it was scrolled to.
void TextBoxView::deselectOnLeaving(const QFocusEvent& event) {
    if (!edit_ || !edit_->textCursor().hasSelection()) return;
    if (event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    const int scrolledTo = edit_->verticalScrollBar()->value();
    QTextCursor cursor = edit_->textCursor();
    cursor.clearSelection();
    edit_->setTextCursor(cursor);
    edit_->verticalScrollBar()->setValue(scrolledTo);
}

bool TextBoxView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::FocusIn) {
        selectAllOnKeyboardEntry(*static_cast<QFocusEvent*>(event));
    } else if (watched == widget() && event->type() == QEvent::FocusOut) {
        deselectOnLeaving(*static_cast<QFocusEvent*>(event));
    }
    return ControlView::eventFilter(watched, event);
}

void TextBoxView::learnerEdited() {
    sendType(edit_ ? withCrLf(shownText()) : shownText().toStdString());
}

void TextBoxView::applyOwn(const exam::Control& control, exam::Prop prop) {
    QWidget* widget = line_ ? static_cast<QWidget*>(line_) : edit_;
    const QSignalBlocker quiet(widget);
    switch (prop) {
        case exam::Prop::Caption: {
            // The learner's own typing comes back as the same text: leave
            // the box (and its cursor) alone then.
            const QString text =
                line_ ? QString::fromStdString(control.text) : displayText(control.text);
            const bool first = !filled_;
            filled_ = true;
            if (shownText() == text) break;
            // The first text is where the box starts from, and a locked
            // box has nothing of the learner's to bring back.
            if (first || control.locked) {
                replaceForGood(text);
            } else {
                replaceUndoably(text);
            }
            break;
        }
        case exam::Prop::Alignment:
            if (line_) {
                line_->setAlignment(horizontalAlignment(control.alignment) | Qt::AlignVCenter);
            } else {
                QTextOption option = edit_->document()->defaultTextOption();
                option.setAlignment(horizontalAlignment(control.alignment));
                edit_->document()->setDefaultTextOption(option);
            }
            break;
        case exam::Prop::Locked:
            if (line_) {
                line_->setReadOnly(control.locked);
            } else {
                edit_->setReadOnly(control.locked);
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- combo boxes

ComboBoxView::ComboBoxView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    combo_ = new FittingComboBox(container);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);  // typing must not complete to a list item
    combo_->setMaxVisibleItems(12);
    connect(combo_, &QComboBox::activated, this, [this](int item) { sendPick(item); });
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { sendType(text.toStdString()); });
    connect(combo_->lineEdit(), &QLineEdit::textChanged, this, [this] { fitText(); });
    adopt(combo_);
}

bool ComboBoxView::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize && watched == combo_->lineEdit()) ||
        (event->type() == QEvent::FontChange && watched == combo_)) {
        fitText();
    }
    return ControlView::eventFilter(watched, event);
}

// The box's text is drawn smaller until it fits beside the arrow, as a
// caption is, in whole pixels and never below the least caption size: the
// designs measured these boxes for narrower faces than ours, and "单项选择题"
// lost its last character to the arrow.
void ComboBoxView::fitText() {
    QLineEdit* line = combo_->lineEdit();
    // A line edit keeps two pixels clear on either side of its text.
    const QMargins margins = line->textMargins();
    const double room = line->contentsRect().width() - margins.left() - margins.right() - 4;
    const QFont fitted = fontFittingWidth(combo_->font(), line->text(), room, line);
    if (line->font() != fitted) line->setFont(fitted);
}

void ComboBoxView::applyColors(const exam::Control& control) {
    ControlView::applyColors(control);
    combo_->lineEdit()->setPalette(combo_->palette());
}

void ComboBoxView::applyOwn(const exam::Control& control, exam::Prop prop) {
    const QSignalBlocker quiet(combo_);
    const QSignalBlocker quietLine(combo_->lineEdit());
    const QString text = QString::fromStdString(control.text);
    if (prop == exam::Prop::List) {
        if (itemsOf(combo_) != control.items) {
            combo_->clear();
            combo_->addItems(toQStrings(control.items));
        }
        if (combo_->currentIndex() != control.listIndex) combo_->setCurrentIndex(control.listIndex);
        // Filling or selecting moves Qt's edit text; the box's text is the
        // screen layer's.
        if (combo_->currentText() != text) showText(text);
    } else if (prop == exam::Prop::Caption) {
        if (combo_->currentText() != text) showText(text);
    }
}

// Text written from code shows from its start: a narrow box would otherwise
// show only its end ("项选择题" for "单项选择题").
void ComboBoxView::showText(const QString& text) {
    combo_->setEditText(text);
    if (QLineEdit* line = combo_->lineEdit()) line->setCursorPosition(0);
    fitText();  // the line's signals are held while the screen layer writes
}

// ---------------------------------------------------------------- list boxes

ListBoxView::ListBoxView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    list_ = new QListWidget(container);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Items too wide are drawn smaller or wrapped, never cut short.
    fitItems(*list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) sendPick(row);
    });
    adopt(list_);
}

void ListBoxView::applyOwn(const exam::Control& control, exam::Prop prop) {
    if (prop != exam::Prop::List) return;
    const QSignalBlocker quiet(list_);
    const QSignalBlocker quietSelection(list_->selectionModel());
    if (itemsOf(list_) != control.items) {
        list_->clear();
        list_->addItems(toQStrings(control.items));
    }
    if (list_->currentRow() != control.listIndex) list_->setCurrentRow(control.listIndex);
    if (control.listIndex < 0) list_->clearSelection();
}

}  // namespace zk::desktop
