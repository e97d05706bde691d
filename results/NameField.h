#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <vector>

// The student's name in a results window. It goes on one line of the page and of the report, so a tab or a
// line break (typed or pasted) becomes a space, CR LF one space, and no other control character goes in. It
// holds at most kMaxLength characters, counted as characters: a character outside the Basic Multilingual
// Plane (a surrogate pair) is one, and is never cut in half. A character typed into a full field is refused;
// a long paste keeps its beginning, cut between two characters as the reader sees them (a letter with its
// accents is one).
//
// The field keeps its own undo history: the text, cursor and selection before and after each step.
// QLineEdit's own history records some cursor and selection places wrongly and merges steps that are not one,
// and its redo puts them back into the name; here nothing it records is ever used. Typing that runs on is one
// step, as a run of Backspace or of Delete is; every other edit (a paste, a drop, a cut) is a step of its
// own. Undo puts back the text, cursor and selection as they were before the step; redo puts back the text
// after it, with the cursor and selection as they were when the next step began.
class NameField final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 52;

    explicit NameField(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What the student sees: the text, where the cursor stands and where the selection, if any, began.
    struct Look {
        QString text;
        int cursor = 0;
        int anchor = 0;  // the cursor when nothing is selected
        bool operator==(const Look&) const = default;
    };
    struct Step {
        Look before;
        Look after;
    };
    // The key edits of which a run is one step.
    enum class Run { None, Typing, Backspace, Delete };

    Look look() const;
    // Puts back what the student saw, as no edit of theirs.
    void putBack(const Look& seen);
    // The text changed: by the student (a step of the history) or by code (the history starts again).
    void noteChange();
    // The cursor or the selection moved without the text: the run of key edits ends.
    void noteMove();
    void undoStep();
    void redoStep();
    // Pastes the clipboard's text, cut to what fits in place of the selection.
    void pasteFitted(QClipboard::Mode mode);

    std::vector<Step> undo_;
    std::vector<Step> redo_;   // the next step to redo last
    Look shown_;               // as last noted
    Run run_ = Run::None;      // the run the last step is, which a key edit of the same kind joins
    Run editing_ = Run::None;  // the run the key edit under way belongs to
    bool edited_ = false;      // the change being signalled is the student's
    bool restoring_ = false;   // an undo or a redo is putting a look back
};
