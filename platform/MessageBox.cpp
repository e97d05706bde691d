/*
 * Sends each message to the installed box when there is one, else to a modal QMessageBox titled
 * with the application name over the active window.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

class RealMessageBox final : public MessageBox {
public:
    void show(const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

MessageBox*& installed() {
    // The installed box is not owned: nothing here deletes it.
    static MessageBox* box = nullptr;
    return box;
}

}  // namespace

void showMessage(const QString& text) {
    if (MessageBox* box = installed()) {
        box->show(text);
        return;
    }
    RealMessageBox real;
    real.show(text);
}

void installMessageBox(MessageBox* box) { installed() = box; }

}  // namespace platform
