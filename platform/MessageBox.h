#pragma once

#include <QString>

namespace platform {

// A modal message box: shows the text and returns once the user has dismissed it.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString& text) = 0;
};

void showMessage(const QString& text);

// Replaces the real box (tests record the texts instead); nullptr restores the real one.
void installMessageBox(MessageBox* box);

}  // namespace platform
