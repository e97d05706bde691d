#pragma once

#include <QClipboard>
#include <QLineEdit>

// The student's name in a results window. It goes on one line of the page and of the report, so a line
// break (typed or pasted) becomes a space, CR LF one space. It holds at most kMaxLength characters, counted
// as characters: a character outside the Basic Multilingual Plane (a surrogate pair) is one, and is never cut
// in half. A character typed into a full field is refused; a long paste keeps its beginning, cut between two
// characters as the reader sees them (a letter with its accents is one).
//
// Either way the field's undo history stays as QLineEdit keeps it. Rewriting the text from the validator
// would clear it, so every way the student pastes (the shortcut, the context menu, the middle button, a
// drop) fits the text before it goes in, and a paste is one step of the history, as QLineEdit's own is.
// Redo puts back the text as it was; the cursor and the selection it puts back with it are kept in the text.
class NameField final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 52;

    explicit NameField(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Pastes the clipboard's text, cut to what fits in place of the selection.
    void pasteFitted(QClipboard::Mode mode);
    // Ends the step of the undo history under way, so that what comes next is undone on its own.
    void closeUndoStep();
    // After a redo: a selection that reaches outside the text is none.
    void dropSelectionOutsideText();
};
