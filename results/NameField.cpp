#include "results/NameField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "platform/TextBoundaries.h"

namespace {

// The first `count` characters of the text; a character outside the Basic Multilingual Plane (a surrogate
// pair) is one character and is never cut in half.
QStringView leadingCharacters(QStringView text, qsizetype count) {
    qsizetype end = 0;
    for (; count > 0 && end < text.size(); --count)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.first(end);
}

qsizetype characterCount(QStringView text) {
    return text.toUcs4().size();
}

// The text on one line: every line break becomes a space, CR LF one space. `cursor`, a place in the text,
// keeps its place.
QString onOneLine(QStringView text, int& cursor) {
    QString line;
    line.reserve(text.size());
    const int before = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            if (i < before) --cursor;
            continue;
        }
        const bool lineBreak =
            c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        line += lineBreak ? QChar(u' ') : c;
    }
    return line;
}

// What goes in of a paste with room for `room` characters: its beginning, on one line, cut between two
// characters as the reader sees them, so that a letter never goes in without its accents.
QString fitted(QStringView pasted, qsizetype room) {
    int end = int(pasted.size());
    QString line = onOneLine(pasted, end);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    line.truncate(platform::lastBoundaryAtOrBefore(characters, leadingCharacters(line, room).size()));
    return line;
}

// The cursor in the text and never between the two halves of a surrogate pair. QLineEdit's redo puts the
// cursor where the step after the redone one began, as its history recorded it: for a step that inserted,
// one place after that, which may be past the end of the text or inside a pair. The place it stood is the
// start of that pair, or the end of the text.
int betweenCharacters(QStringView text, int cursor) {
    cursor = std::clamp(cursor, 0, int(text.size()));
    if (cursor > 0 && cursor < text.size() && text[cursor - 1].isHighSurrogate() &&
        text[cursor].isLowSurrogate())
        --cursor;
    return cursor;
}

// Keeps the rule for text that comes in by other ways than the field's own pastes: typing, an input method,
// or code. What was just put in ends at the cursor, so what does not fit is cut there.
class NameValidator final : public QValidator {
public:
    explicit NameValidator(QLineEdit* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int& cursor) const override {
        cursor = betweenCharacters(input, cursor);
        int lineCursor = cursor;
        const QString line = onOneLine(input, lineCursor);
        const QStringView afterCursor =
            leadingCharacters(QStringView(line).sliced(lineCursor), NameField::kMaxLength);
        const QStringView kept = leadingCharacters(QStringView(line).first(lineCursor),
                                                   NameField::kMaxLength - characterCount(afterCursor));
        QString shaped = kept.toString().append(afterCursor);
        if (shaped != input) {
            // Rewriting the text clears the field's undo history; refusing the edit keeps it. So an edit of
            // which nothing would stay (a character typed into a full field) is refused. Text set by code has
            // no history left to keep, and QLineEdit would keep it even refused: it is always rewritten.
            if (shaped == held_ && field_->isUndoAvailable()) return Invalid;
            input = std::move(shaped);
            cursor = int(kept.size());
        }
        held_ = input;
        return Acceptable;
    }

private:
    const QLineEdit* field_;
    // The field's text: every change of it is validated here first, and stays only when accepted.
    mutable QString held_;
};

}  // namespace

NameField::NameField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new NameValidator(this));
}

void NameField::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        if (event->matches(QKeySequence::Redo)) dropSelectionOutsideText();
        return;
    }
    // As in QLineEdit: Ctrl+Shift+Insert pastes the selection where the system has one (X11).
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    pasteFitted(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void NameField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // QLineEdit wires its menu's Paste and Redo to paste() and redo() by name; here they paste fitted and
    // redo leaving a sound selection.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { pasteFitted(QClipboard::Clipboard); });
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(redo())))
            connect(action, &QAction::triggered, this, [this] {
                redo();
                dropSelectionOutsideText();
            });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NameField::mouseReleaseEvent(QMouseEvent* event) {
    // As in QLineEdit: the middle button pastes the selection where the system has one (X11).
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFitted(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NameField::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // QLineEdit drops at the pointer and keeps the selection's text, so the room is what the field has left.
    QMimeData fit;
    fit.setText(fitted(event->mimeData()->text(), kMaxLength - characterCount(text())));
    QDropEvent drop(event->position(), event->possibleActions(), &fit, event->buttons(), event->modifiers());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void NameField::pasteFitted(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText()) return;  // as QLineEdit: nothing to paste, nothing to replace
    const qsizetype room = kMaxLength - characterCount(text()) + characterCount(selectedText());
    closeUndoStep();
    insert(fitted(pasted, room));
    closeUndoStep();
}

// QLineEdit keeps typing that runs on as one step and its own paste as a step apart, but gives no call that
// ends a step. Moving the cursor ends one, clearing an empty field too, and replacing a selection starts one.
void NameField::closeUndoStep() {
    if (hasSelectedText()) return;
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int at = cursorPosition();
    setCursorPosition(at == 0 ? int(text().size()) : 0);
    setCursorPosition(at);
}

// QLineEdit's history records the removal of a selection that had the cursor at its start with a selection
// from -1 to 1, and its redo puts that back: the next edit would remove characters from the end of the text
// and read before its start. No edit ever selects outside the text, so such a selection is none.
void NameField::dropSelectionOutsideText() {
    if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > text().size())) deselect();
}
