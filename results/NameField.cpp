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
#include <functional>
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

// The text on one line and with no control character: a tab and every line break (CR LF together) become a
// space, and any other control character (C0, DEL, C1) goes. `cursor`, a place in the text, keeps its place.
QString onOneLine(QStringView text, int& cursor) {
    QString line;
    line.reserve(text.size());
    const int before = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool crLf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        const bool space = c == u'\t' || c == u'\n' || c == u'\r' || c == 0x85 || c == QChar::LineSeparator ||
                           c == QChar::ParagraphSeparator;
        const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
        if (crLf || (control && !space)) {
            if (i < before) --cursor;
            continue;
        }
        line += space ? QChar(u' ') : text[i];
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

// Keeps the rule for text that comes in by other ways than the field's own pastes: typing, an input method, a
// drop, or code. What was just put in ends at the cursor, so what does not fit is cut there: a character
// typed into a full field leaves the text as it was.
class NameValidator final : public QValidator {
public:
    explicit NameValidator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int& cursor) const override {
        int lineCursor = cursor;
        const QString line = onOneLine(input, lineCursor);
        const QStringView afterCursor =
            leadingCharacters(QStringView(line).sliced(lineCursor), NameField::kMaxLength);
        const QStringView kept = leadingCharacters(QStringView(line).first(lineCursor),
                                                   NameField::kMaxLength - characterCount(afterCursor));
        QString shaped = kept.toString().append(afterCursor);
        if (shaped != input) {
            input = std::move(shaped);
            cursor = int(kept.size());
        }
        return Acceptable;
    }
};

}  // namespace

NameField::NameField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new NameValidator(this));
    // textEdited comes just before textChanged, and only for the student's own edits.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &NameField::noteChange);
    connect(this, &QLineEdit::cursorPositionChanged, this, &NameField::noteMove);
    connect(this, &QLineEdit::selectionChanged, this, &NameField::noteMove);
    shown_ = look();
}

void NameField::keyPressEvent(QKeyEvent* event) {
    const bool undo = event->matches(QKeySequence::Undo);
    if (undo || event->matches(QKeySequence::Redo)) {
        undo ? undoStep() : redoStep();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // As in QLineEdit: Ctrl+Shift+Insert pastes the selection where the system has one (X11).
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        pasteFitted(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    // The keys whose edits run on into one step; with Ctrl or Alt a key is a command of its own.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    editing_ = !plain                              ? Run::None
               : event->key() == Qt::Key_Backspace ? Run::Backspace
               : event->key() == Qt::Key_Delete    ? Run::Delete
               : !event->text().isEmpty()          ? Run::Typing
                                                   : Run::None;
    QLineEdit::keyPressEvent(event);
    editing_ = Run::None;
}

void NameField::inputMethodEvent(QInputMethodEvent* event) {
    editing_ = event->commitString().isEmpty() ? Run::None : Run::Typing;
    QLineEdit::inputMethodEvent(event);
    editing_ = Run::None;
}

void NameField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // QLineEdit's Undo, Redo and Paste would use its own history and paste unfitted. They are found by the
    // captions QLineEdit gives them (its shortcut follows a tab), whatever it wired them to is cut off, and
    // they do what the keys do.
    for (QAction* action : menu->actions()) {
        const QString caption = action->text().section(u'\t', 0, 0);
        std::function<void()> act;
        if (caption == QLineEdit::tr("&Undo")) {
            act = [this] { undoStep(); };
            action->setEnabled(!undo_.empty());
        } else if (caption == QLineEdit::tr("&Redo")) {
            act = [this] { redoStep(); };
            action->setEnabled(!redo_.empty());
        } else if (caption == QLineEdit::tr("&Paste")) {
            act = [this] { pasteFitted(QClipboard::Clipboard); };
        } else {
            continue;
        }
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, act);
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
    insert(fitted(pasted, room));
}

NameField::Look NameField::look() const {
    const int cursor = cursorPosition();
    if (!hasSelectedText()) return {text(), cursor, cursor};
    return {text(), cursor, cursor == selectionStart() ? selectionEnd() : selectionStart()};
}

void NameField::putBack(const Look& seen) {
    restoring_ = true;
    setText(seen.text);
    if (seen.anchor != seen.cursor)
        setSelection(seen.anchor, seen.cursor - seen.anchor);
    else
        setCursorPosition(seen.cursor);
    restoring_ = false;
    shown_ = look();
}

void NameField::noteChange() {
    const bool edited = std::exchange(edited_, false);
    if (restoring_) return;
    const Look now = look();
    if (!edited) {
        undo_.clear();
        redo_.clear();
        run_ = Run::None;
    } else if (now.text == shown_.text) {
        // An edit the rule took back whole (a character typed into a full field) is no step.
    } else if (editing_ != Run::None && editing_ == run_ && !undo_.empty() && undo_.back().after == shown_) {
        undo_.back().after = now;
        redo_.clear();
    } else {
        undo_.push_back({shown_, now});
        redo_.clear();
        run_ = editing_;
    }
    shown_ = now;
}

void NameField::noteMove() {
    if (restoring_) return;
    const Look now = look();
    // An input method moves the cursor before it tells of the text it put in; the change comes next.
    if (now.text != shown_.text || now == shown_) return;
    shown_ = now;
    run_ = Run::None;
}

void NameField::undoStep() {
    if (undo_.empty()) return;
    const Step step = undo_.back();
    undo_.pop_back();
    putBack(step.before);
    redo_.push_back(step);
    run_ = Run::None;
}

void NameField::redoStep() {
    if (redo_.empty()) return;
    const Step step = redo_.back();
    redo_.pop_back();
    // The text after the step, with the cursor and the selection as the student left them for the next one.
    putBack(!redo_.empty() && redo_.back().before.text == step.after.text ? redo_.back().before : step.after);
    undo_.push_back(step);
    run_ = Run::None;
}
